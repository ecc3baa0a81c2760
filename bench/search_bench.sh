#!/usr/bin/env bash
# The search benchmark. Generates a record file of RECORDS fictional cards (300 bytes each)
# with the search name in about 1% of them, in a temporary folder, and times in one run:
#   1. the in-string search with Total Numbers in Field 1, through the program's own code
#      path (the scripted terminal, keys as a user types them), against
#      LC_ALL=C grep -c -F -i NAME on the same records one per line;
#   2. the unverified replace NAME~~OTHER against sed 's/NAME/OTHER/g' writing a copy.
# Each figure is the best of three runs (wall time of the whole process, page cache warm).
# Ratios above 1 mean the program is faster. Also prints the resident memory growth of the
# scan. Environment: BUILD (build folder), RECORDS, NAME, OTHER.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
RECORDS=${RECORDS:-1000000}
NAME=${NAME:-ZEPHYRTON}
OTHER=${OTHER:-QUILLBROOK}

# -Wno-restrict: GCC 12 reports false -Wrestrict warnings in std::string code at -O3.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRECORDIA_BENCH=ON \
  -DRECORDIA_TESTS=OFF -DCMAKE_CXX_FLAGS=-Wno-restrict >/dev/null
ninja -C "$BUILD" search_bench >/dev/null
BENCH="$BUILD/bench/search_bench"

DIR=$(mktemp -d /tmp/recordia-search-bench-XXXXXX)
trap 'rm -rf "$DIR"' EXIT

now() { date +%s.%N; }
# best_of_3 COMMAND...: the shortest wall time of three runs, in seconds.
best_of_3() {
  local best="" start end t
  for _ in 1 2 3; do
    [[ -n "${BEFORE_EACH:-}" ]] && eval "$BEFORE_EACH"
    start=$(now)
    "$@" >"$DIR/out.txt"
    end=$(now)
    t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }')
    if [[ -z "$best" ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}
field() { awk -v k="$1" '$1 == k { print $2 }' "$DIR/out.txt"; }

echo "Generating $RECORDS records with $NAME in about 1% of them..."
"$BENCH" generate "$DIR" "$RECORDS" "$NAME" | tee "$DIR/gen.txt"
cp "$DIR/BENCH" "$DIR/BENCH.orig"
cat "$DIR/BENCH" "$DIR/lines.txt" >/dev/null

echo
echo "== In-string search, Total Numbers (found records counted by the total)"
grep_s=$(LC_ALL=C best_of_3 grep -c -F -i "$NAME" "$DIR/lines.txt")
grep_count=$(cat "$DIR/out.txt")
prog_s=$(best_of_3 "$BENCH" total "$DIR" "$NAME")
prog_count=$(field total_shown)
rss_growth=$(( $(field rss_peak_kb) - $(field rss_before_kb) ))
printf "grep -c -F -i : %8.4f s   (%s lines)\n" "$grep_s" "$grep_count"
printf "program       : %8.4f s   (total %s; last run inside the driver %s s)\n" "$prog_s" "$prog_count" "$(field seconds)"
printf "ratio grep/program: %.2f\n" "$(awk -v g="$grep_s" -v p="$prog_s" 'BEGIN { print g / p }')"
printf "resident memory growth during the run: %d kB\n" "$rss_growth"
[[ "$grep_count" == "$prog_count" ]] || echo "MISMATCH: grep found $grep_count, the program $prog_count"

echo
echo "== Unverified replace $NAME~~$OTHER"
sed_s=$(best_of_3 sed "s/$NAME/$OTHER/g" "$DIR/lines.txt")
BEFORE_EACH='cp "$DIR/BENCH.orig" "$DIR/BENCH"; cat "$DIR/BENCH" >/dev/null'
prog_r=$(best_of_3 "$BENCH" replace "$DIR" "$NAME" "$OTHER")
unset BEFORE_EACH
printf "sed           : %8.4f s\n" "$sed_s"
printf "program       : %8.4f s   (last run inside the driver %s s)\n" "$prog_r" "$(field seconds)"
printf "ratio sed/program: %.2f\n" "$(awk -v g="$sed_s" -v p="$prog_r" 'BEGIN { print g / p }')"
sed_count=$(sed "s/$NAME/$OTHER/g" "$DIR/lines.txt" | LC_ALL=C grep -c -F "$OTHER")
prog_changed=$(fold -w 300 "$DIR/BENCH" | LC_ALL=C grep -c -F "$OTHER")
[[ "$sed_count" == "$prog_changed" ]] || echo "MISMATCH: sed changed $sed_count lines, the program $prog_changed records"
echo "records changed: $prog_changed"
