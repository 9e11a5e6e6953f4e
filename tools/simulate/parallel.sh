#!/bin/sh
# The balance simulation spread with GNU parallel: the seeds cut into shards, one
# `lawnheroes simulate --shard I/N` per shard (each into a folder of its own), on this machine's
# cores or on many machines over ssh, then the shards merged into one report with its plots.
#
#   tools/simulate/parallel.sh                                   # this machine, one shard per core
#   HOSTS=":,8/alice,8/bob" SHARDS=64 tools/simulate/parallel.sh # here and on two more machines
#
# Settings (environment):
#   LAWNHEROES  the program (default: lawnheroes on the PATH, here and on every host)
#   STRATEGY    strategies to play, comma-separated (default plain,strong)
#   SEEDS       battles per strategy (default 200)
#   SHARDS      how many parts the seeds are cut into (default: the cores of this machine)
#   DATA        folder of the data tables to try (default: the shipped ones); sent to each host
#   OUT         folder of the merged report (default simulation); the shards go to OUT-shards/
#   HOSTS       GNU parallel's --sshlogin list (default ":", this machine only). A remote host
#               needs the game installed; the shard folders come back here when done.
set -eu

LAWNHEROES=${LAWNHEROES:-lawnheroes}
STRATEGY=${STRATEGY:-plain,strong}
SEEDS=${SEEDS:-200}
SHARDS=${SHARDS:-$(nproc 2>/dev/null || echo 4)}
DATA=${DATA:-}
OUT=${OUT:-simulation}
HOSTS=${HOSTS:-:}

parallel --version 2>/dev/null | grep -q "GNU parallel" ||
  { echo "GNU parallel is needed (not the one of moreutils): apt-get install parallel" >&2; exit 1; }
SHARD_DIR="$OUT-shards"
mkdir -p "$SHARD_DIR"

# The data folder travels to each host once (--basefile) and is named relative to the work folder.
DATA_ARGS=""
BASEFILE=""
if [ -n "$DATA" ]; then
  DATA_ARGS="--data $DATA"
  BASEFILE="--basefile $DATA"
fi

# One worker per shard: GNU parallel keeps as many shards going per host as it has cores.
# shellcheck disable=SC2086
parallel --sshlogin "$HOSTS" $BASEFILE --return "$SHARD_DIR/shard-{}" --cleanup --halt now,fail=1 \
  "mkdir -p '$SHARD_DIR/shard-{}' && '$LAWNHEROES' simulate --strategy '$STRATEGY' --seeds '$SEEDS' \
     --shard {}/$SHARDS --jobs 1 --quiet $DATA_ARGS --out '$SHARD_DIR/shard-{}' > '$SHARD_DIR/shard-{}/simulate.log'" \
  ::: $(seq 1 "$SHARDS")

"$LAWNHEROES" simulate --merge "$SHARD_DIR"/shard-* --out "$OUT"
