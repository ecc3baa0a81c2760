#!/usr/bin/env bash
# The search and label benchmark. Generates a record file of RECORDS fictional cards (300 bytes
# each) with the search name in about 1% of them, in a temporary folder, and measures in one
# run, RUNS rounds (the sides of a comparison take turns, so a busy machine hurts them alike):
#   1. the in-string search with Total Numbers in Field 1, through the program's own code path
#      (the scripted terminal, keys as a user types them), against
#      LC_ALL=C grep -c -F -i NAME on the same records one per line, against cat of the record
#      file to /dev/null, and against a plain scan (page-aligned preads and memmem), first on
#      the files as written in small pieces, then on copies made by cp (see below);
#   2. the unverified replace NAME~~OTHER against sed 's/NAME/OTHER/g' writing a copy;
#   3. 10,000 standard labels printed to a file against 10,000 plain write() calls of the same
#      bytes;
#   4. the same search through the real binary in an 80 x 25 tmux pane (skipped without tmux),
#      the processor time of the program's own process from the main menu to the end screen.
# Every figure is the processor time of the process (user + system, from wait4 or from
# /proc/PID/schedstat), best of RUNS, with min / median / max; wall time is shown beside it.
# Ratios above 1 mean the program is faster. Also prints the resident memory growth during the
# scan, and the machine's load before and after. Page cache warm.
# Environment: BUILD (build folder), RECORDS, NAME, OTHER, RUNS (at least 5).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
RECORDS=${RECORDS:-1000000}
NAME=${NAME:-ZEPHYRTON}
OTHER=${OTHER:-QUILLBROOK}
RUNS=${RUNS:-7}
((RUNS >= 5)) || { echo "RUNS must be at least 5" >&2; exit 2; }

. "$ROOT/bench/build.sh"
bench_build search_bench label_bench process_times recordia
BENCH="$BUILD/bench/search_bench"
LABELS="$BUILD/bench/label_bench"
TIMES="$BUILD/bench/process_times"
PROGRAM="$BUILD/recordia"

DIR=$(mktemp -d /tmp/recordia-search-bench-XXXXXX)
SERVER="recordia-bench-$$"
tmx() { LC_ALL=C.UTF-8 tmux -u -L "$SERVER" -f /dev/null "$@"; }
cleanup() {
  if command -v tmux >/dev/null; then tmx kill-server 2>/dev/null || true; fi
  rm -rf "$DIR"
}
trap cleanup EXIT

load() { awk '{ printf "load average %s %s %s", $1, $2, $3 }' /proc/loadavg; }
echo "Machine: $(nproc) processors, $(load) (other work may be running: see the spread)"

# run LABEL OUTPUT COMMAND...: one timed run; appends "wall user system" to $DIR/LABEL.t.
run() {
  local label=$1 output=$2
  shift 2
  "$TIMES" "$output" "$@" >>"$DIR/$label.t"
}
# cpu_best LABEL: the least processor time (user + system) of the runs of LABEL.
cpu_best() { awk '{ c = $2 + $3; if (NR == 1 || c < b) b = c } END { printf "%.4f", b }' "$DIR/$1.t"; }
# report TITLE LABEL [together]: processor time min / median / max (user and system of the
# best run, unless they were measured together), then wall time min / median / max.
report() {
  sort -n -k1,1 "$DIR/$2.t" | awk '{ print $1 }' >"$DIR/$2.wall"
  awk '{ printf "%.6f %.6f %.6f\n", $2 + $3, $2, $3 }' "$DIR/$2.t" | sort -n >"$DIR/$2.cpu"
  awk -v title="$1" -v wallfile="$DIR/$2.wall" -v together="${3:-}" '
    { c[NR] = $1; u[NR] = $2; s[NR] = $3 }
    END {
      n = NR; while ((getline w < wallfile) > 0) wall[++m] = w
      split_ = together != "" ? "(user + sys)                 " : sprintf("(best: user %.4f sys %.4f)", u[1], s[1])
      printf "  %-30s cpu %7.4f / %7.4f / %7.4f s %s   wall %7.4f / %7.4f / %7.4f s\n",
        title, c[1], c[int((n + 1) / 2)], c[n], split_, wall[1], wall[int((m + 1) / 2)], wall[m]
    }' "$DIR/$2.cpu"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
field() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }

echo "Generating $RECORDS records with $NAME in about 1% of them..."
"$BENCH" generate "$DIR" "$RECORDS" "$NAME" | tee "$DIR/gen.txt"
cp "$DIR/BENCH" "$DIR/BENCH.orig"
cat "$DIR/BENCH" "$DIR/lines.txt" >/dev/null
echo "Processor time min / median / max of $RUNS runs each."

# scan_comparison TAG: the scan against grep, cat and memmem on the files as they are now.
scan_comparison() {
  local tag=$1
  for ((r = 0; r < RUNS; r++)); do
    run "grep$tag" "$DIR/grep.out" env LC_ALL=C grep -c -F -i "$NAME" "$DIR/lines.txt"
    run "cat$tag" /dev/null cat "$DIR/BENCH"
    run "memmem$tag" "$DIR/memmem.out" "$BENCH" memmem "$DIR" "$NAME"
    run "total$tag" "$DIR/total.out" "$BENCH" total "$DIR" "$NAME"
  done
  report "LC_ALL=C grep -c -F -i" "grep$tag"
  report "cat BENCH >/dev/null" "cat$tag"
  report "plain memmem scan" "memmem$tag"
  report "program (Total Numbers)" "total$tag"
  grep_count=$(cat "$DIR/grep.out")
  local prog_count rss_growth
  prog_count=$(field total_shown "$DIR/total.out")
  rss_growth=$(($(field rss_peak_kb "$DIR/total.out") - $(field rss_before_kb "$DIR/total.out")))
  echo "  found: grep $grep_count lines, program total $prog_count, memmem $(field hits "$DIR/memmem.out") (exact letters)"
  [[ "$grep_count" == "$prog_count" ]] || echo "  MISMATCH: grep found $grep_count, the program $prog_count"
  echo "  ratio grep/program:   $(ratio "$(cpu_best "grep$tag")" "$(cpu_best "total$tag")")   (target >= 2.5)"
  echo "  ratio program/cat:    $(ratio "$(cpu_best "total$tag")" "$(cpu_best "cat$tag")")   (target <= 1.6)"
  echo "  ratio memmem/program: $(ratio "$(cpu_best "memmem$tag")" "$(cpu_best "total$tag")")"
  echo "  resident memory growth during the scan: $rss_growth kB   (target < 16384)"
}

# The kernel keeps a file written in small pieces (as the generator writes them, and as the
# program writes records) in small pages of the page cache, and one written by cp, or read in
# from the disk, in large ones, which a read copies out markedly faster. The scan is measured on
# both; every later figure uses files made by cp, so that every side reads the same kind.
echo
echo "== In-string search, Total Numbers (found records counted by the total)"
echo "   files as written in small pieces (small pages in the page cache):"
scan_comparison _small
cp "$DIR/BENCH.orig" "$DIR/BENCH"
cp "$DIR/lines.txt" "$DIR/lines.tmp"
mv "$DIR/lines.tmp" "$DIR/lines.txt"
cat "$DIR/BENCH" "$DIR/lines.txt" >/dev/null
echo "   the same files copied by cp (large pages in the page cache):"
scan_comparison _large

echo
echo "== Unverified replace $NAME~~$OTHER"
for ((r = 0; r < RUNS; r++)); do
  run sed "$DIR/sed.out" sed "s/$NAME/$OTHER/g" "$DIR/lines.txt"
  cp "$DIR/BENCH.orig" "$DIR/BENCH"
  cat "$DIR/BENCH" >/dev/null
  run replace "$DIR/replace.out" "$BENCH" replace "$DIR" "$NAME" "$OTHER"
done
report "sed s/$NAME/$OTHER/g" sed
report "program (replace)" replace
echo "  ratio sed/program: $(ratio "$(cpu_best sed)" "$(cpu_best replace)")"
sed_count=$(LC_ALL=C grep -c -F "$OTHER" "$DIR/sed.out")
prog_changed=$(fold -w 300 "$DIR/BENCH" | LC_ALL=C grep -c -F "$OTHER")
echo "  records changed: program $prog_changed, sed $sed_count lines"
[[ "$sed_count" == "$prog_changed" ]] || echo "  MISMATCH: sed changed $sed_count lines, the program $prog_changed records"

echo
echo "== 10,000 standard labels to a file"
for ((r = 0; r < RUNS; r++)); do
  rm -f "$DIR/LABELS.PRN" "$DIR/WRITES.PRN"
  run labels "$DIR/labels.out" "$LABELS" labels "$DIR/LABELS.PRN"
  run writes "$DIR/writes.out" "$LABELS" writes "$DIR/WRITES.PRN"
  echo "$(field loop_cpu "$DIR/labels.out") $(field loop_cpu "$DIR/writes.out")" >>"$DIR/loops"
done
report "10,000 labels (process)" labels
report "10,000 plain writes (process)" writes
loops=$(awk '{ if (NR == 1 || $1 < l) l = $1; if (NR == 1 || $2 < w) w = $2 }
             END { printf "%.4f s against %.4f s, ratio %.2f", l, w, l / w }' "$DIR/loops")
echo "  the loops alone, best: $loops"
echo "  ratio labels/writes (process): $(ratio "$(cpu_best labels)" "$(cpu_best writes)")   (target <= 1.25)"
cmp -s "$DIR/LABELS.PRN" "$DIR/WRITES.PRN" && echo "  the two files hold the same bytes" ||
  echo "  MISMATCH: the label file and the plain writes differ"

echo
echo "== The search through the real binary in tmux (80 x 25, TERM=tmux-256color)"
if ! command -v tmux >/dev/null; then
  echo "  skipped: tmux is not installed"
else
  cp "$DIR/BENCH.orig" "$DIR/BENCH"
  cat "$DIR/BENCH" >/dev/null
  now_ns() { date +%s%N; }
  # Waits (at most 30 s) until the pane shows the text.
  wait_for() {
    local deadline=$(($(now_ns) + 30000000000))
    until tmx capture-pane -p -t scan | grep -qF -- "$1"; do
      [ "$(now_ns)" -lt "$deadline" ] || { echo "  timed out waiting for '$1'" >&2; exit 1; }
      sleep 0.01
    done
  }
  # The processor time of a process so far, in nanoseconds, and a status line in kB.
  cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
  status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }
  for ((r = 0; r < RUNS; r++)); do
    tmx new-session -d -s scan -x 80 -y 25 \
      "cd '$DIR' && exec env TERM=tmux-256color LC_ALL=C.UTF-8 '$PROGRAM' BENCH"
    wait_for "RECORDIA-PRO  Version"
    pid=$(tmx display-message -p -t scan '#{pane_pid}')
    before=$(cpu_ns "$pid")
    rss_before=$(status_kb "$pid" VmRSS)
    start=$(now_ns)
    tmx send-keys -t scan -l 2
    wait_for "1) In-string search"
    tmx send-keys -t scan -l 1
    wait_for "Total Records="
    tmx send-keys -t scan -l 6
    wait_for "Enter search name or [ENTER]-only for all records:"
    tmx send-keys -t scan -l "$NAME"
    tmx send-keys -t scan Enter
    wait_for "Enter SECOND search name or [ENTER] only for none:"
    tmx send-keys -t scan Enter
    wait_for "Record not found...Press any key"
    end=$(now_ns)
    after=$(cpu_ns "$pid")
    peak=$(status_kb "$pid" VmHWM)
    shown=$(tmx capture-pane -p -t scan | sed -n 23p | tr -s ' ' | sed 's/^ //; s/ $//')
    tmx kill-session -t scan
    # The wall time includes the prompts, the 0.2 s flash of the search name and the polling.
    awk -v c=$((after - before)) -v w=$((end - start)) 'BEGIN { printf "%.6f %.6f 0\n", w / 1e9, c / 1e9 }' >>"$DIR/tmux.t"
    echo $((peak - rss_before)) >>"$DIR/tmux.rss"
  done
  report "program in tmux, menu to end" tmux together
  report "LC_ALL=C grep -c -F -i (above)" grep_large
  echo "  (wall time includes the prompts, the 0.2 s flash after the name and the pane polling;"
  echo "   the processor time is of the program's own process, user and system together)"
  echo "  total shown: $shown (grep counted $grep_count)"
  [[ "$shown" == "$grep_count" ]] || echo "  MISMATCH: the end screen shows '$shown'"
  echo "  ratio grep/program: $(ratio "$(cpu_best grep_large)" "$(cpu_best tmux)")   (target >= 2)"
  echo "  resident memory growth, menu to end screen: $(sort -n "$DIR/tmux.rss" | tail -1) kB at most"
fi

echo
echo "Machine after the run: $(load)"
