#!/usr/bin/env bash
# The safety copy benchmark. Generates a record file of RECORDS records (300 bytes each; 300 MB
# for the default 1,000,000) in a temporary folder and times in one run, with the page cache
# warm, RUNS times each:
#   1. the program's safety copy (NAME.BAK and NAME.CNT.BAK, written under temporary names,
#      flushed to disk and renamed), through its own code;
#   2. cp of the same file, which does not flush;
#   3. cp followed by sync of the copy, which does.
# Prints for each the wall time (min / median / max), the CPU time (user + system) of the best
# run, and the ratio cp/program. Environment: BUILD (build folder), RECORDS, RUNS, TMPDIR.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
RECORDS=${RECORDS:-1000000}
RUNS=${RUNS:-7}

. "$ROOT/bench/build.sh"
bench_build safety_copy_bench
BENCH="$BUILD/bench/safety_copy_bench"

DIR=$(mktemp -d "${TMPDIR:-/tmp}/recordia-copy-bench-XXXXXX")
trap 'rm -rf "$DIR"' EXIT

"$BENCH" generate "$DIR" "$RECORDS"
echo "record file: $(stat -c %s "$DIR/CARDS") bytes, $RECORDS records, file system $(stat -f -c %T "$DIR")"
cat "$DIR/CARDS" >/dev/null

# summary NAME FILE: min / median / max of the wall times in FILE (lines "run WALL CPU") and
# the CPU time of the best run.
summary() {
  sort -k2,2n "$2" | awk -v name="$1" '
    { wall[NR] = $2; cpu[NR] = $3 }
    END {
      median = (NR % 2) ? wall[(NR + 1) / 2] : (wall[NR / 2] + wall[NR / 2 + 1]) / 2
      printf "%-18s wall min %.4f s  median %.4f s  max %.4f s   CPU of the best %.4f s  (%d runs)\n",
             name, wall[1], median, wall[NR], cpu[1], NR
    }'
}
best() { sort -k2,2n "$1" | awk 'NR == 1 { print $2 }'; }

# timed COMMAND...: appends "run WALL CPU" for the command (CPU: user + system) to $OUT.
timed() {
  local TIMEFORMAT='run %R %U %S'
  { time "$@" >/dev/null; } 2>&1 | awk '{ printf "run %s %.3f\n", $2, $3 + $4 }' >>"$OUT"
}

"$BENCH" copy "$DIR" "$RUNS" >"$DIR/program.txt"
OUT="$DIR/cp.txt"
for _ in $(seq "$RUNS"); do timed cp "$DIR/CARDS" "$DIR/CP.COPY"; done
OUT="$DIR/cp_sync.txt"
for _ in $(seq "$RUNS"); do timed sh -c 'cp "$1" "$2" && sync "$2"' sh "$DIR/CARDS" "$DIR/CP.COPY"; done
cmp "$DIR/CARDS" "$DIR/CARDS.BAK" || echo "MISMATCH: CARDS.BAK differs from CARDS"

summary "safety copy" "$DIR/program.txt"
summary "cp" "$DIR/cp.txt"
summary "cp + sync" "$DIR/cp_sync.txt"
printf "ratio cp/program (best runs): %.2f;  cp+sync/program: %.2f\n" \
  "$(awk -v c="$(best "$DIR/cp.txt")" -v p="$(best "$DIR/program.txt")" 'BEGIN { print c / p }')" \
  "$(awk -v c="$(best "$DIR/cp_sync.txt")" -v p="$(best "$DIR/program.txt")" 'BEGIN { print c / p }')"
echo "load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)"
