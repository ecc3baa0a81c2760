#!/usr/bin/env bash
# The benchmarks' smoke test: runs one benchmark executable briefly (tiny sizes, one run each)
# in a scratch folder, so that every benchmark keeps building and running. No figure is
# judged; the run must end well and print its figures.
# Usage: smoke_test.sh BENCHMARK EXECUTABLE SOURCE_DIR
# Exits 77 when the benchmark cannot run here (cups_bench without a cupsd), so ctest reports
# it skipped.
set -euo pipefail
name=$1
exe=$2
source_dir=$(realpath "$3")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_STATE_HOME="$scratch"
cd "$scratch"
cp "$source_dir/data/RCPR.DAT" .
for f in DEMO DEMO.DAT DEMO.FLD DEMO.CNT; do cp "$source_dir/data/$f" .; done

# run COMMAND...: runs it with its output in out.txt, which must not stay empty.
run() {
  "$@" >out.txt
  [ -s out.txt ] || { echo "FAIL: '$*' printed nothing"; exit 1; }
}

case $name in
  sort_bench | print_bench) run "$exe" --benchmark_min_time=0.001 ;;
  process_times)
    run "$exe" timed.txt echo timed
    [ "$(cat timed.txt)" = timed ] || { echo "FAIL: the command's output is not in its file"; exit 1; }
    ;;
  label_bench)
    run "$exe" labels labels.prn
    run "$exe" writes writes.prn
    ;;
  safety_copy_bench)
    "$exe" generate "$scratch" 100
    [ -s CARDS ] || { echo "FAIL: no record file CARDS made"; exit 1; }
    run "$exe" copy "$scratch" 1
    ;;
  search_bench)
    "$exe" generate "$scratch" 100 ZEPHYRTON >/dev/null
    run "$exe" total "$scratch" ZEPHYRTON
    run "$exe" memmem "$scratch" ZEPHYRTON
    run "$exe" replace "$scratch" ZEPHYRTON QUILLBROOK
    ;;
  walk_bench)
    "$exe" sorted-copy "$scratch" DEMO SORTED
    cmp -s SORTED DEMO && { echo "FAIL: the sorted copy is the file itself"; exit 1; }
    [ "$(stat -c %s SORTED)" = "$(stat -c %s DEMO)" ] || { echo "FAIL: SORTED is not DEMO's size"; exit 1; }
    run "$exe" scan "$scratch" DEMO NOTHING forward
    run "$exe" scan "$scratch" DEMO NOTHING backward
    run "$exe" sortprint "$scratch" DEMO -
    run "$exe" page "$scratch" DEMO 15 1 down
    run "$exe" page "$scratch" DEMO 15 1 up
    ;;
  pdf_bench) run "$exe" "$scratch" 1 10 ;;
  pdf_memory)
    run "$exe" 20 "pdf:$scratch/plain.pdf"
    run "$exe" 20 "pdf:$scratch/sheets.pdf" 5160
    ;;
  journal_bench) run "$exe" "$scratch" 1 10 100 ;;
  history_bench) run "$exe" "$scratch" 10 100 1 ;;
  duplicate_bench)
    run "$exe" quality 200 1
    "$exe" misses 200 1 >/dev/null  # may find nothing to show; it must end well
    "$exe" write SMALL 50 >/dev/null
    [ "$(stat -c %s SMALL)" -ge 15000 ] || { echo "FAIL: no data file SMALL of 50 records"; exit 1; }
    ;;
  cups_bench)
    status=0
    "$exe" 1 10 >out.txt || status=$?
    [ "$status" -ne 77 ] || exit 77
    [ "$status" -eq 0 ] && [ -s out.txt ] || { echo "FAIL: cups_bench (status $status)"; exit 1; }
    ;;
  *)
    echo "no smoke run for $name"
    exit 1
    ;;
esac
echo "$name ran"
