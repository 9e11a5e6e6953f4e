#!/usr/bin/env python3
"""Instructions per frame under callgrind, checked against bench/baseline.json (make bench-check).

Counts that a busy machine cannot move: each figure is the instructions of the measured frames of
the main thread alone (callgrind's collection is switched on around them by the benchmark itself,
the warm-up runs uninstrumented), divided by their number. Fails when a figure is more than 3 % over
its baseline.

    python3 bench/bench_check.py [--build build/bench] [--record]

--record writes the figures measured now as the new baseline (after a change that is meant to cost
more, or one that made things cheaper; commit bench/baseline.json with it).
"""

import argparse
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
BASELINE = os.path.join(HERE, "baseline.json")
TOLERANCE = 0.03

# name -> (program, arguments, environment)
FIGURES = {
    "stress step (battle_bench)": ("battle_bench", ["--callgrind"], {}),
    "BattleDemo drawn frame, 1280x720 software (draw_bench)": ("draw_bench", ["--callgrind"], {}),
}


def measure(build, program, args, env):
    exe = os.path.join(build, "bench", program)
    if not os.path.exists(exe):
        sys.exit(f"{exe} is missing: build the bench preset first (make bench-check does)")
    out_dir = tempfile.mkdtemp(prefix="lh-callgrind-")
    try:
        cmd = ["valgrind", "--tool=callgrind", "--instr-atstart=no", "--collect-atstart=no",
               "--separate-threads=yes", "--callgrind-out-file=" + os.path.join(out_dir, "cg.%p"), exe] + args
        run = subprocess.run(cmd, capture_output=True, text=True, env={**os.environ, **env})
        frames = re.search(r"callgrind frames: (\d+)", run.stdout)
        if run.returncode != 0 or not frames:
            sys.exit(f"{' '.join(cmd)} failed:\n{run.stdout}\n{run.stderr[-4000:]}")
        main_thread = [f for f in glob.glob(os.path.join(out_dir, "cg.*")) if f.endswith("-01")]
        if len(main_thread) != 1:
            sys.exit(f"no callgrind output of the main thread in {out_dir}")
        with open(main_thread[0]) as f:
            totals = re.search(r"^totals: (\d+)", f.read(), re.M)
        if not totals:
            sys.exit(f"no totals in {main_thread[0]}")
        return int(totals.group(1)) / int(frames.group(1))
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(os.path.dirname(HERE), "build", "bench"))
    ap.add_argument("--record", action="store_true", help="write the figures measured as the new baseline")
    a = ap.parse_args()
    if not shutil.which("valgrind"):
        sys.exit("valgrind is missing: apt-get install valgrind (make bench-check installs it)")

    baseline = {}
    if os.path.exists(BASELINE):
        with open(BASELINE) as f:
            baseline = json.load(f)
    measured = {}
    failed = False
    for name, (program, args, env) in FIGURES.items():
        ir = measure(a.build, program, args, env)
        measured[name] = round(ir)
        base = baseline.get(name, {}).get("instructions_per_frame")
        if base:
            change = ir / base - 1
            over = change > TOLERANCE
            failed = failed or (over and not a.record)
            print(f"{name}: {ir:,.0f} instructions per frame, baseline {base:,}: {change:+.2%}"
                  + ("  ** more than 3 % over **" if over else ""))
        else:
            print(f"{name}: {ir:,.0f} instructions per frame (no baseline)")
            failed = failed or not a.record
    if failed and not baseline and not a.record:
        print(f"no baseline to check against: {BASELINE} is written by `python3 bench/bench_check.py --record`")
    if a.record:
        with open(BASELINE, "w") as f:
            json.dump({n: {"instructions_per_frame": v} for n, v in measured.items()}, f, indent=2, ensure_ascii=False)
            f.write("\n")
        print(f"baseline written to {BASELINE}")
        return 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
