#!/usr/bin/env bash
# The duplicate finder's benchmark:
#   1. precision, recall and F1 of the pairs found in generated labelled sets of 1,000, 2,000
#      and 5,000 records (up to 5 records per person or company, households, typing errors,
#      OCR confusions, abbreviations, missing and swapped values, familiar forms), three seeds
#      each, with the finder's processor time;
#   2. recordia --duplicates --format csv on data files of 10,000, 100,000 and 1,000,000
#      generated records: processor seconds (user + system), wall seconds and the largest
#      resident memory, best of RUNS, and the time per 1,000 records to show the growth.
# Environment: BUILD (build folder), RUNS (default 3), SIZES (default "10000 100000 1000000").
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
RUNS=${RUNS:-3}
SIZES=${SIZES:-"10000 100000 1000000"}

. "$ROOT/bench/build.sh"
bench_build recordia duplicate_bench process_times
RECORDIA="$BUILD/recordia"

DIR=$(mktemp -d /tmp/recordia-duplicate-bench-XXXXXX)
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
export HOME="$DIR" XDG_STATE_HOME="$DIR/state"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"

echo "== quality on labelled sets"
for n in 1000 2000 5000; do
  "$BUILD/bench/duplicate_bench" quality "$n" 3
done

echo "== recordia --duplicates --format csv"
for n in $SIZES; do
  "$BUILD/bench/duplicate_bench" write "D$n" "$n" >/dev/null
  best_cpu="" best_line=""
  for ((run = 1; run <= RUNS; run++)); do
    read -r wall user system < <("$BUILD/bench/process_times" out.csv "$RECORDIA" --duplicates "D$n" --format csv 2>/dev/null)
    cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.3f", u + s }')
    if [[ -z $best_cpu ]] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then
      best_cpu=$cpu
      best_line="cpu ${cpu} s, wall ${wall} s"
    fi
  done
  rss=$(/usr/bin/time -f %M "$RECORDIA" --duplicates "D$n" --format csv 2>&1 >/dev/null | tail -1)
  per=$(awk -v c="$best_cpu" -v n="$n" 'BEGIN { printf "%.4f", c / n * 1000 }')
  groups=$(($(wc -l <out.csv) - 1))
  echo "$n records: $best_line, largest resident memory $((rss / 1024)) MB, ${per} s per 1000 records ($groups rows)"
done
