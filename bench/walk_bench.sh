#!/usr/bin/env bash
# The walk benchmark: every way of walking the records besides the plain forward scan, through
# the program's own code path (bench/walk_bench.cpp), with the bytes read from the record file
# against the bytes the walk used (the read amplification). In one run, RUNS rounds, the sides
# of each comparison taking turns:
#   1. the in-string search (Scan/Edit) for a word that matches nothing over RECORDS records,
#      forward and backward, against cat of the record file (target: backward <= 1.5 x
#      forward);
#   2. the sort-print of SORT_RECORDS records as standard labels by field 2 to a file, on the
#      records as generated and on the same records already in key order, against
#      LC_ALL=C sort -s -f on the same records as text lines (targets: <= 2 x sort, and
#      <= 1.2 x the run in key order);
#   3. paging with PgDn and with PgUp, PAGES pages from the middle of the large file and of
#      the small one;
#   4. with BASE set to another build folder (one built with -DRECORDIA_BENCH=ON, such as the
#      main branch's), the forward scan with Total Numbers of both builds on the same file,
#      against cat (target: no slower than the other build).
# Read amplification target: at most 2 for every walk. Every figure is processor time (user +
# system), best of RUNS, with min / median / max: of the whole process (from wait4, wall time
# beside it) and, for the driver, of the walk alone as well (from the main menu to its end,
# without the start of the process, which loads and links the program's libraries). Page cache
# warm. The machine's load is printed before and after.
# Environment: BUILD (build folder), BASE (optional), RECORDS, SORT_RECORDS, PAGES, RUNS (>= 5).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
BASE=${BASE:-}
RECORDS=${RECORDS:-1000000}
SORT_RECORDS=${SORT_RECORDS:-10000}
PAGES=${PAGES:-1000}
RUNS=${RUNS:-7}
NOTHING=QQXYZZYQQ
((RUNS >= 5)) || { echo "RUNS must be at least 5" >&2; exit 2; }

. "$ROOT/bench/build.sh"
bench_build walk_bench search_bench process_times
WALK="$BUILD/bench/walk_bench"
SEARCH="$BUILD/bench/search_bench"
TIMES="$BUILD/bench/process_times"

DIR=$(mktemp -d /tmp/recordia-walk-bench-XXXXXX)
trap 'rm -rf "$DIR"' EXIT
mkdir "$DIR/small"

load() { awk '{ printf "load average %s %s %s", $1, $2, $3 }' /proc/loadavg; }
echo "Machine: $(nproc) processors, $(load) (other work may be running: see the spread)"

# run LABEL OUTPUT COMMAND...: one timed run; appends "wall user system" to $DIR/LABEL.t and,
# for a run of the driver, the processor time of the walk alone (without the start of the
# process, which loads and links the program's libraries) to $DIR/LABEL.own.
run() {
  local label=$1 output=$2
  shift 2
  "$TIMES" "$output" "$@" >>"$DIR/$label.t"
  if [[ "$1" == "$WALK" ]]; then field cpu "$output" >>"$DIR/$label.own"; fi
}
# own TITLE LABEL: the walk's own processor time min / median / max.
own() {
  sort -n "$DIR/$2.own" | awk -v title="$1" '{ c[NR] = $1 }
    END { printf "  %-34s cpu %7.4f / %7.4f / %7.4f s   (the walk alone)\n", title, c[1], c[int((NR + 1) / 2)], c[NR] }'
}
own_best() { sort -n "$DIR/$1.own" | head -1; }
cpu_best() { awk '{ c = $2 + $3; if (NR == 1 || c < b) b = c } END { printf "%.4f", b }' "$DIR/$1.t"; }
# report TITLE LABEL: processor time min / median / max, then wall time min / median / max.
report() {
  sort -n -k1,1 "$DIR/$2.t" | awk '{ print $1 }' >"$DIR/$2.wall"
  awk '{ printf "%.6f\n", $2 + $3 }' "$DIR/$2.t" | sort -n >"$DIR/$2.cpu"
  awk -v title="$1" -v wallfile="$DIR/$2.wall" '
    { c[NR] = $1 }
    END {
      n = NR; while ((getline w < wallfile) > 0) wall[++m] = w
      printf "  %-34s cpu %7.4f / %7.4f / %7.4f s   wall %7.4f / %7.4f / %7.4f s\n",
        title, c[1], c[int((n + 1) / 2)], c[n], wall[1], wall[int((m + 1) / 2)], wall[m]
    }' "$DIR/$2.cpu"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
field() { awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print }' "$2"; }
# amplification TITLE OUTPUT: the bytes read and used of the last run.
amplification() {
  printf '  %-34s read %s bytes, used %s: amplification %.3f   (target <= 2)\n' "$1" \
    "$(field bytes_read "$2")" "$(field bytes_used "$2")" "$(field amplification "$2")"
}

echo "Generating $RECORDS and $SORT_RECORDS records..."
"$SEARCH" generate "$DIR" "$RECORDS" ZEPHYRTON >/dev/null
"$SEARCH" generate "$DIR/small" "$SORT_RECORDS" ZEPHYRTON >/dev/null
"$WALK" sorted-copy "$DIR/small" BENCH SORTED
cat "$DIR/BENCH" "$DIR/small/"* >/dev/null
echo "Processor time min / median / max of $RUNS runs each."

echo
echo "== In-string search (Scan/Edit) for a word in no record, $RECORDS records"
for ((r = 0; r < RUNS; r++)); do
  run cat /dev/null cat "$DIR/BENCH"
  run forward "$DIR/forward.out" "$WALK" scan "$DIR" BENCH "$NOTHING" forward
  run backward "$DIR/backward.out" "$WALK" scan "$DIR" BENCH "$NOTHING" backward
done
report "cat BENCH >/dev/null" cat
report "forward scan" forward
report "backward scan" backward
own "forward scan" forward
own "backward scan" backward
for d in forward backward; do
  [[ "$(field row_12 "$DIR/$d.out")" == "Record not found...Press any key" ]] ||
    echo "  MISMATCH: the $d scan did not end at the end screen"
done
echo "  ratio backward/forward: $(ratio "$(cpu_best backward)" "$(cpu_best forward)") (process), $(ratio "$(own_best backward)" "$(own_best forward)") (the walks alone)   (target <= 1.5)"
echo "  ratio forward/cat:      $(ratio "$(cpu_best forward)" "$(cpu_best cat)")"
amplification "forward scan" "$DIR/forward.out"
amplification "backward scan" "$DIR/backward.out"

echo
echo "== Sort-print of $SORT_RECORDS standard labels by field 2 to a file"
for ((r = 0; r < RUNS; r++)); do
  run sort "$DIR/sort.out" env LC_ALL=C sort -s -f -t $'\001' -k1.51,1.55 "$DIR/small/keys.txt"
  rm -f "$DIR/small/random.prn" "$DIR/small/ordered.prn"
  run random "$DIR/random.out" "$WALK" sortprint "$DIR/small" BENCH "$DIR/small/random.prn"
  run ordered "$DIR/ordered.out" "$WALK" sortprint "$DIR/small" SORTED "$DIR/small/ordered.prn"
done
report "LC_ALL=C sort -s -f -k (lines)" sort
report "sort-print, records as generated" random
report "sort-print, records in key order" ordered
own "sort-print, records as generated" random
own "sort-print, records in key order" ordered
echo "  ratio sort-print/sort:          $(ratio "$(cpu_best random)" "$(cpu_best sort)") (process), $(ratio "$(own_best random)" "$(cpu_best sort)") (the run alone against the sort process)   (target <= 2)"
echo "  ratio sort-print/in key order:  $(ratio "$(cpu_best random)" "$(cpu_best ordered)") (process), $(ratio "$(own_best random)" "$(own_best ordered)") (the runs alone)   (target <= 1.2)"
cmp -s "$DIR/small/random.prn" "$DIR/small/ordered.prn" &&
  echo "  the two runs printed the same $(wc -c <"$DIR/small/random.prn") bytes" ||
  echo "  (the two runs print equal keys in different orders: the sort is not stable)"
amplification "sort-print, as generated" "$DIR/random.out"
amplification "sort-print, in key order" "$DIR/ordered.out"

echo
echo "== Paging: the exact record, then $PAGES x PgDn or PgUp"
for ((r = 0; r < RUNS; r++)); do
  run large_down "$DIR/large_down.out" "$WALK" page "$DIR" BENCH $((RECORDS / 2)) "$PAGES" down
  run large_up "$DIR/large_up.out" "$WALK" page "$DIR" BENCH $((RECORDS / 2)) "$PAGES" up
  run small_down "$DIR/small_down.out" "$WALK" page "$DIR/small" BENCH $((SORT_RECORDS / 2)) "$PAGES" down
  run small_up "$DIR/small_up.out" "$WALK" page "$DIR/small" BENCH $((SORT_RECORDS / 2)) "$PAGES" up
done
for w in large_down large_up small_down small_up; do
  report "$w ($(field record_shown "$DIR/$w.out") last)" "$w"
done
for w in large_down large_up small_down small_up; do own "$w" "$w"; done
for w in large_down large_up small_down small_up; do amplification "$w" "$DIR/$w.out"; done

if [[ -n "$BASE" ]]; then
  echo
  echo "== Forward scan with Total Numbers, this build against $BASE"
  ninja -C "$BASE" search_bench >/dev/null
  for ((r = 0; r < RUNS; r++)); do
    run base_total "$DIR/base_total.out" "$BASE/bench/search_bench" total "$DIR" ZEPHYRTON
    run total "$DIR/total.out" "$SEARCH" total "$DIR" ZEPHYRTON
    run cat2 /dev/null cat "$DIR/BENCH"
  done
  report "cat BENCH >/dev/null" cat2
  report "other build (Total Numbers)" base_total
  report "this build (Total Numbers)" total
  echo "  ratio this/other:  $(ratio "$(cpu_best total)" "$(cpu_best base_total)")   (target <= 1)"
  echo "  ratio this/cat:    $(ratio "$(cpu_best total)" "$(cpu_best cat2)")"
  echo "  totals: this $(field total_shown "$DIR/total.out"), other $(field total_shown "$DIR/base_total.out")"
fi

echo
echo "Machine after the run: $(load)"
