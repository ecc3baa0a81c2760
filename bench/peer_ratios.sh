#!/usr/bin/env bash
# Each cost of the program as a ratio against a peer doing the same work, measured in one run:
#   1. import of an address book's CSV file (30 columns, Outlook's layout) and of a plain CSV
#      file of 6 columns, at SIZES rows, against Python's csv.reader only reading the file and
#      against sqlite3's .import of it into a new database (target: <= 0.5 x Python);
#   2. the growth of import and export from the smallest to the largest size (per row);
#   3. the sort-print of SORT_RECORDS standard labels, the whole run from the key to the main
#      menu (bench/walk_bench.cpp), against LC_ALL=C sort -s -f on the same records as lines
#      (target: <= 2 x sort);
#   4. recordia --version and --help against vim --version (target: <= 2 ms of processor time).
# Every figure is the processor time (user + system, from wait4) of the measured process alone,
# pinned to processor PIN, the commands of one comparison taking turns, RUNS rounds; printed as
# median and minimum. Page cache warm. The bytes the line editor writes are measured by
# bench/editor_bytes.sh.
# Environment: BUILD (build folder), RECORDIA and WALK (other binaries to measure, such as an
# older build's), SIZES (default "10000 300000 1000000"), SORT_RECORDS (10000), RUNS (>= 7),
# PIN (default 2), PYTHON (the interpreter; default: python3's own executable).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
SIZES=${SIZES:-10000 300000 1000000}
SORT_RECORDS=${SORT_RECORDS:-10000}
RUNS=${RUNS:-7}
PIN=${PIN:-2}
((RUNS >= 7)) || { echo "RUNS must be at least 7" >&2; exit 2; }

. "$ROOT/bench/build.sh"
bench_build recordia search_bench walk_bench process_times
RECORDIA=${RECORDIA:-$BUILD/recordia}
WALK=${WALK:-$BUILD/bench/walk_bench}
SEARCH="$BUILD/bench/search_bench"
TIMES="$BUILD/bench/process_times"

DIR=$(mktemp -d /tmp/recordia-peer-ratios-XXXXXX)
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
cp "$ROOT/data/RCPR.DAT" .
export HOME="$DIR" XDG_STATE_HOME="$DIR/state" RECORDIA_COUNTRY=US
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "Machine: $(nproc) processors, load $(load); pinned to processor $PIN; $RUNS rounds"

# run LABEL COMMAND...: one pinned run of COMMAND; appends its processor seconds to LABEL.cpu.
run() {
  local label=$1
  shift
  taskset -c "$PIN" "$TIMES" /dev/null "$@" 2>/dev/null | awk '{ printf "%.6f\n", $2 + $3 }' \
    >>"$DIR/$label.cpu"
}
# median LABEL, minimum LABEL: of the processor seconds of LABEL's runs.
median() { sort -n "$DIR/$1.cpu" | awk '{ c[NR] = $1 } END { print c[int((NR + 1) / 2)] }'; }
minimum() { sort -n "$DIR/$1.cpu" | head -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# line TITLE LABEL [PEER]: median and minimum, and their ratios to PEER's.
line() {
  local text
  text=$(printf '  %-40s median %8.4f s  min %8.4f s' "$1" "$(median "$2")" "$(minimum "$2")")
  if [[ $# -ge 3 ]]; then
    text+="   x$(ratio "$(median "$2")" "$(median "$3")") / x$(ratio "$(minimum "$2")" "$(minimum "$3")") of $3"
  fi
  echo "$text"
}

# The interpreter itself, not a launcher in front of it (such as a version manager's shim,
# whose start would be counted as Python's).
PYTHON=${PYTHON:-$(python3 -c 'import sys; print(sys.executable)')}
PYTHON_READ='import csv, sys
for row in csv.reader(open(sys.argv[1], newline="", encoding="utf-8")): pass'

# The address book of N contacts in 30 columns (one in ten with accents, one in twenty abroad).
make_book() {
  python3 - "$1" "$2" <<'PY'
import random, sys
n, path = int(sys.argv[1]), sys.argv[2]
rng = random.Random(20)
header = ["Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company", "Department",
          "Job Title", "Business Street", "Business Street 2", "Business Street 3", "Business City",
          "Business State", "Business Postal Code", "Business Country/Region", "Home Street",
          "Home Street 2", "Home Street 3", "Home City", "Home State", "Home Postal Code",
          "Home Country/Region", "Business Phone", "Home Phone", "Mobile Phone", "E-mail Address",
          "E-mail Display Name", "Notes", "Categories", "Web Page"]
first = ["Ann", "Bram", "Clara", "Dana", "Evan", "Fiona", "Gus", "Hana", "Ivo", "Jürgen", "Renée", "Zoë"]
last = ["Lee", "Keller", "Sparrow", "Ferris", "Müller", "Dvořák", "Quenby", "Marrow", "Okafor", "Hume"]
towns = ["Denver", "Portsmouth", "Millbrook", "Salem", "Eugene", "Bath"]
with open(path, "w", encoding="utf-8", newline="") as out:
    out.write(",".join(header) + "\r\n")
    for i in range(n):
        f, l = rng.choice(first), rng.choice(last)
        row = ["", f, "", l, "", "Firm %d" % (i % 997), "", "",
               "%d Main St" % (i % 9999), "Suite %d" % (i % 50) if i % 3 == 0 else "", "",
               rng.choice(towns), "CO", "%05d" % (i % 99999),
               "Germany" if i % 20 == 0 else "United States",
               "", "", "", "", "", "", "", "555-0100", "", "", "%s.%s@example.org" % (f, l), "", "",
               "", ""]
        out.write(",".join(row) + "\r\n")
PY
}

echo
echo "== Import (median and minimum processor seconds; ratios to Python's csv.reader reading the file)"
first_size=""
last_size=""
for n in $SIZES; do
  mkdir -p "g$n"
  "$SEARCH" generate "$DIR/g$n" "$n" ZEPHYRTON >/dev/null
  mv "g$n/BENCH" "BENCH$n"
  rm -rf "g$n"
  "$RECORDIA" --export "BENCH$n" "plain$n.csv" 2>/dev/null
  make_book "$n" "book$n.csv"
  cat "BENCH$n" "plain$n.csv" "book$n.csv" >/dev/null
  echo " $n rows: plain CSV $(stat -c %s "plain$n.csv") bytes, address book $(stat -c %s "book$n.csv") bytes"
  for ((r = 0; r < RUNS; r++)); do
    for kind in book plain; do
      rm -f NEW NEW.CNT NEW.DAT NEW.FLD NEW.JNL db.sqlite
      run "import_${kind}$n" "$RECORDIA" --import NEW "$kind$n.csv"
      run "python_${kind}$n" "$PYTHON" -c "$PYTHON_READ" "$kind$n.csv"
      run "sqlite_${kind}$n" sqlite3 db.sqlite ".import --csv $kind$n.csv t"
    done
    rm -f out.csv
    run "export$n" "$RECORDIA" --export "BENCH$n" out.csv
  done
  for kind in book plain; do
    line "recordia --import, $kind, $n" "import_${kind}$n" "python_${kind}$n"
    line "python3 csv.reader, $kind, $n" "python_${kind}$n"
    line "sqlite3 .import, $kind, $n" "sqlite_${kind}$n"
    echo "  recordia --import / sqlite3 .import: x$(ratio "$(median "import_${kind}$n")" "$(median "sqlite_${kind}$n")") (median)"
  done
  line "recordia --export, $n" "export$n"
  [[ -n "$first_size" ]] || first_size=$n
  last_size=$n
done
if [[ "$first_size" != "$last_size" ]]; then
  echo
  echo "== Growth from $first_size to $last_size rows (processor time per row, largest / smallest)"
  per_row() { awk -v s="$(median "$1")" -v n="$2" 'BEGIN { print s / n }'; }
  for label in import_book import_plain export; do
    echo "  $label: x$(ratio "$(per_row "$label$last_size" "$last_size")" "$(per_row "$label$first_size" "$first_size")") per row"
  done
fi

echo
echo "== Sort-print of $SORT_RECORDS standard labels by field 2 to a file, key to main menu"
mkdir small
"$SEARCH" generate "$DIR/small" "$SORT_RECORDS" ZEPHYRTON >/dev/null
"$WALK" sorted-copy "$DIR/small" BENCH SORTED
for ((r = 0; r < RUNS; r++)); do
  run sort env LC_ALL=C sort -s -f -t $'\001' -k1.51,1.55 "$DIR/small/keys.txt"
  rm -f "$DIR/small/labels.prn"
  run sortprint "$WALK" sortprint "$DIR/small" BENCH "$DIR/small/labels.prn"
done
line "LC_ALL=C sort -s -f (lines)" sort
line "sort-print, whole process" sortprint sort

echo
echo "== Start-up: --version and --help"
for ((r = 0; r < RUNS * 3; r++)); do
  run vim vim --version
  run version "$RECORDIA" --version
  run help "$RECORDIA" --help
done
line "vim --version" vim
line "recordia --version" version vim
line "recordia --help" help vim
echo "  shared libraries loaded: $(ldd "$RECORDIA" | wc -l)"

echo
echo "Machine after the run: load $(load)"
