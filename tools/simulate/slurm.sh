#!/bin/bash
# The balance simulation as a Slurm array job: task I of N plays shard I/N of the seeds into a
# folder of its own; a second job, started when every task is done, merges the shards.
#
#   sbatch --array=1-50 tools/simulate/slurm.sh          # 50 shards; then, with its job id:
#   sbatch --dependency=afterok:JOBID --wrap "lawnheroes simulate --merge simulation-shards/shard-* --out simulation"
#
# Settings (environment, passed on by sbatch): LAWNHEROES, STRATEGY, SEEDS, DATA, OUT as in
# tools/simulate/parallel.sh. Each task uses the cores Slurm gives it.
#SBATCH --job-name=lawnheroes-simulate
#SBATCH --cpus-per-task=4
#SBATCH --time=02:00:00
#SBATCH --output=simulate-%A_%a.log
set -euo pipefail

LAWNHEROES=${LAWNHEROES:-lawnheroes}
STRATEGY=${STRATEGY:-plain,strong}
SEEDS=${SEEDS:-200}
DATA=${DATA:-}
OUT=${OUT:-simulation}

: "${SLURM_ARRAY_TASK_ID:?run it as an array job: sbatch --array=1-N tools/simulate/slurm.sh}"
SHARDS=${SLURM_ARRAY_TASK_COUNT:-${SLURM_ARRAY_TASK_MAX:?}}
JOBS=${SLURM_CPUS_PER_TASK:-1}

args=(simulate --strategy "$STRATEGY" --seeds "$SEEDS" --shard "$SLURM_ARRAY_TASK_ID/$SHARDS" --jobs "$JOBS" --quiet
      --out "$OUT-shards/shard-$SLURM_ARRAY_TASK_ID")
[ -n "$DATA" ] && args+=(--data "$DATA")
mkdir -p "$OUT-shards"
exec "$LAWNHEROES" "${args[@]}"
