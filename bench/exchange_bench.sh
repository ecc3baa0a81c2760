#!/usr/bin/env bash
# The export and import benchmark. Generates a data file of RECORDS fictional cards (300 bytes
# each; the search benchmark's generator) in a temporary folder and times, in one run, best of
# RUNS (page cache warm):
#   1. recordia --export BENCH out.csv      (record file to CSV, written atomically)
#   2. cp out.csv copy.csv                  (the same CSV bytes copied)
#   3. Python's csv module reading out.csv  (every row parsed)
#   4. recordia --import NEW out.csv        (into a new data file, the records made to reach
#                                            the disk before the count file is replaced)
# and checks that the imported record file is the generated one byte for byte. Each line
# gives processor seconds (user + system) and wall seconds as min / median / max.
# Environment: BUILD (build folder), RECORDS (default 1000000), RUNS (default 5).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
RECORDS=${RECORDS:-1000000}
RUNS=${RUNS:-5}

# -Wno-restrict: GCC 12 reports false -Wrestrict warnings in std::string code at -O3.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRECORDIA_BENCH=ON \
  -DRECORDIA_TESTS=OFF -DCMAKE_CXX_FLAGS=-Wno-restrict >/dev/null
ninja -C "$BUILD" recordia search_bench >/dev/null
RECORDIA="$BUILD/recordia"

DIR=$(mktemp -d /tmp/recordia-exchange-bench-XXXXXX)
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
cp "$ROOT/data/RCPR.DAT" .
echo "Generating $RECORDS records..."
"$BUILD/bench/search_bench" generate "$DIR" "$RECORDS" ZEPHYRTON >/dev/null
"$RECORDIA" --export BENCH out.csv 2>/dev/null
echo "record file $(stat -c %s BENCH) bytes, CSV $(stat -c %s out.csv) bytes"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
echo

# measure LABEL SETUP COMMAND...: runs SETUP (untimed) and COMMAND RUNS times; prints the
# processor and wall seconds of COMMAND's process as min / median / max.
measure() {
  local label=$1 setup=$2
  shift 2
  python3 - "$RUNS" "$label" "$setup" "$@" <<'PY'
import os, resource, statistics, subprocess, sys, time
runs, label, setup, command = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
cpu, wall = [], []
for _ in range(runs):
    if setup:
        subprocess.run(setup, shell=True, check=True)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall.append(time.monotonic() - start)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
def spread(values):
    return "%.3f / %.3f / %.3f" % (min(values), statistics.median(values), max(values))
print("%-28s cpu %s s   wall %s s" % (label, spread(cpu), spread(wall)))
PY
}

measure "recordia --export" "" "$RECORDIA" --export BENCH out.csv
measure "cp of the CSV" "rm -f copy.csv" cp out.csv copy.csv
measure "python3 csv module reading" "" python3 -c \
  'import csv, sys; sum(1 for _ in csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))' out.csv
measure "recordia --import (new)" "rm -f NEW NEW.CNT NEW.DAT NEW.FLD" \
  "$RECORDIA" --import NEW out.csv
echo
if cmp -s BENCH NEW; then echo "round trip: the imported record file is the generated one"; else
  echo "ROUND TRIP MISMATCH"; exit 1; fi
