#!/usr/bin/env bash
# The history benchmark: builds bench/history_bench in a release build and runs it in a
# scratch folder on the disk under test (DIR, the build folder's disk unless set), then times
# sqlite3 inserting the same number of 300-byte rows, one row per transaction, with
# journal_mode=DELETE and synchronous=FULL, in the same folder. Figures: ADDS adds with the
# syncs and folder listings each costs and the history's size per 1,000 adds; a replace
# without asking over RECORDS records as one step (HISTORY_BENCH_PER_RECORD=1: also with a
# sync a record); sqlite3's time for ADDS one-row transactions, and the ratio of the two adds'
# times (best against best). Best of RUNS.
# Environment: BUILD, DIR, ADDS (10000), RECORDS (100000), RUNS (5).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
ADDS=${ADDS:-10000}
RECORDS=${RECORDS:-100000}
RUNS=${RUNS:-5}
command -v sqlite3 >/dev/null || { echo "sqlite3 is needed (scripts/deps.sh)" >&2; exit 1; }

. "$ROOT/bench/build.sh"
bench_build history_bench

mkdir -p "${DIR:-$BUILD}"
WORK=$(mktemp -d "${DIR:-$BUILD}/history-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cp "$ROOT/data/RCPR.DAT" "$WORK/"
echo "Load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors; folder $WORK"
echo "Disk: $(df -P "$WORK" | awk 'NR==2 {print $1}')"
"$BUILD/bench/history_bench" "$WORK" "$ADDS" "$RECORDS" "$RUNS" | tee "$WORK/figures.txt"

# sqlite3: ADDS inserts of a 300-byte text, each its own transaction.
row=$(printf 'SMITH JOHN%290s' '')
{
  echo "PRAGMA journal_mode=DELETE;"
  echo "PRAGMA synchronous=FULL;"
  echo "CREATE TABLE cards(card TEXT);"
  for ((i = 0; i < ADDS; i++)); do echo "INSERT INTO cards VALUES('$row');"; done
} >"$WORK/inserts.sql"
best=""
for ((run = 0; run < RUNS; run++)); do
  rm -f "$WORK/cards.db" "$WORK/cards.db-journal"
  start=$(date +%s.%N)
  sqlite3 "$WORK/cards.db" <"$WORK/inserts.sql" >/dev/null
  end=$(date +%s.%N)
  t=$(echo "$end - $start" | bc -l)
  if [ -z "$best" ] || (($(echo "$t < $best" | bc -l))); then best=$t; fi
done
printf '%-40s best %.3f s  (%.3f ms each)\n' "sqlite3, $ADDS one-row transactions" "$best" \
  "$(echo "$best * 1000 / $ADDS" | bc -l)"
adds=$(awk '/ adds  *best/ { print $4; exit }' "$WORK/figures.txt")
printf 'adds / sqlite3 (best against best): x%.2f (target <= 1.1)\n' "$(echo "$adds / $best" | bc -l)"
