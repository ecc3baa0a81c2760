#!/usr/bin/env bash
# The export and import benchmark. Generates a data file of RECORDS fictional cards (300 bytes
# each; the search benchmark's generator) in a temporary folder and times, in one run, best of
# RUNS (page cache warm):
#   1. recordia --export BENCH out.csv      (record file to CSV, written atomically)
#   2. cp out.csv copy.csv                  (the same CSV bytes copied)
#   3. Python's csv module reading out.csv  (every row parsed)
#   4. recordia --import NEW out.csv        (into a new data file, the records made to reach
#                                            the disk before the count file is replaced)
#   5. recordia --export BENCH out.vcf      (every record as a vCard 4.0 card)
#   6. cp out.vcf copy.vcf                  (the same vCard bytes copied)
# and, on an address book's CSV file of RECORDS contacts in 30 columns (Outlook's layout,
# one in ten with accents, one in twenty abroad):
#   7. recordia --import BOOK book.csv      (by its header row, into a new MAIL-2 data file)
#   8. Python's csv module reading book.csv
#   9. cp book.csv copy-book.csv
# and checks that the imported record file is the generated one byte for byte. Each line
# gives processor seconds (user + system) and wall seconds as min / median / max.
# Environment: BUILD (build folder), RECORDS (default 1000000), RUNS (default 5).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
RECORDS=${RECORDS:-1000000}
RUNS=${RUNS:-5}

. "$ROOT/bench/build.sh"
bench_build recordia search_bench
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
measure "recordia --export (vCard)" "" "$RECORDIA" --export BENCH out.vcf
echo "vCard $(stat -c %s out.vcf) bytes"
measure "cp of the vCard file" "rm -f copy.vcf" cp out.vcf copy.vcf

echo
echo "Generating an address book of $RECORDS contacts in 30 columns..."
python3 - "$RECORDS" <<'PY'
import random, sys
n = int(sys.argv[1])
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
with open("book.csv", "w", encoding="utf-8", newline="") as out:
    out.write(",".join(header) + "\r\n")
    for i in range(n):
        f, l = rng.choice(first), rng.choice(last)
        abroad = i % 20 == 0
        row = ["", f, "", l, "", "Firm %d" % (i % 997), "", "",
               "%d Main St" % (i % 9999), "Suite %d" % (i % 50) if i % 3 == 0 else "", "",
               rng.choice(towns), "CO", "%05d" % (i % 99999), "Germany" if abroad else "United States",
               "", "", "", "", "", "", "", "555-0100", "", "", "%s.%s@example.org" % (f, l), "", "",
               "", ""]
        out.write(",".join(row) + "\r\n")
PY
echo "address book $(stat -c %s book.csv) bytes"
export RECORDIA_COUNTRY=US
measure "recordia --import (book)" "rm -f BOOK BOOK.CNT BOOK.DAT BOOK.FLD" \
  "$RECORDIA" --import BOOK book.csv
measure "python3 csv reading book" "" python3 -c \
  'import csv, sys; sum(1 for _ in csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))' book.csv
measure "cp of the address book" "rm -f copy-book.csv" cp book.csv copy-book.csv
echo "imported $(( $(stat -c %s BOOK) / 300 )) records of the address book"

echo
if cmp -s BENCH NEW; then echo "round trip: the imported record file is the generated one"; else
  echo "ROUND TRIP MISMATCH"; exit 1; fi
