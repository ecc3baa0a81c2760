#!/usr/bin/env bash
# Peak memory of PDF printouts by their number of pages: --pdf of a captured stream of PAGES
# pages (one line of text on each, then a form feed) and of a stream of PAGES form feeds between
# a first and a last line (drawn as one blank page between them), by /usr/bin/time -v; and a print run of standard labels (eleven to a page) through
# pdf:FILE, pdf|cat >/dev/null and onto 5160 label sheets (bench/pdf_memory). Prints the peak
# resident memory, the processor seconds and the PDF's size, so the growth per page shows.
# Then pages printed over themselves: 10 MB of a character and a backspace (the same one, and
# ever other ones), and 12 MB of lines, each its own, at no line spacing; their peak is bounded.
# The figures of memory do not depend on the load. Environment: BUILD (build folder),
# PAGES (the page counts, default "1000 10000 80000").
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
PAGES=${PAGES:-1000 10000 80000}
. "$ROOT/bench/build.sh"
bench_build recordia pdf_memory

DIR=$(mktemp -d /tmp/recordia-pdf-memory-XXXXXX)
trap 'rm -rf "$DIR"' EXIT
echo "Load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"

# Runs the command under /usr/bin/time -v; prints its peak memory and processor seconds.
measured() {
  /usr/bin/time -v "$@" 2>"$DIR/time.txt" >/dev/null
  local peak user sys
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$DIR/time.txt")
  user=$(sed -n 's/.*User time (seconds): //p' "$DIR/time.txt")
  sys=$(sed -n 's/.*System time (seconds): //p' "$DIR/time.txt")
  printf 'peak %7s KB  cpu s %6.2f' "$peak" "$(echo "$user + $sys" | bc)"
}

for pages in $PAGES; do
  python3 -c "
import sys
sys.stdout.buffer.write(b''.join(b'PAGE %d OF THE LISTING\r\n\x0c' % n for n in range(1, $pages + 1)))
" >"$DIR/text.prn"
  { printf 'FIRST PAGE\r\n'; head -c "$((pages - 1))" /dev/zero | tr '\0' '\f'; printf 'LAST PAGE\r\n'; } >"$DIR/blank.prn"
  for kind in text blank; do
    printf '%-28s %s' "--pdf, $pages $kind pages" "$(measured "$BUILD/recordia" --pdf "$DIR/$kind.prn" "$DIR/$kind.pdf")"
    printf '  PDF %s bytes\n' "$(stat -c %s "$DIR/$kind.pdf")"
    rm -f "$DIR/$kind.pdf"
  done
  labels=$((pages * 11))
  for dest in "pdf:$DIR/L.pdf" "pdf|cat >/dev/null"; do
    printf '%-28s ' "$dest, $pages pages"
    "$BUILD/bench/pdf_memory" "$labels" "$dest"
    rm -f "$DIR"/L-*.pdf
  done
  printf '%-28s ' "5160 sheets, $labels labels"
  "$BUILD/bench/pdf_memory" "$labels" "pdf:$DIR/S.pdf" 5160
  rm -f "$DIR"/S-*.pdf
done

python3 -c "
import random, sys
random.seed(1)
open('$DIR/same.prn', 'wb').write(b'Z\x08' * (5 << 20))
open('$DIR/mixed.prn', 'wb').write(b''.join(bytes([random.randrange(33, 127), 8]) for _ in range(5 << 20)))
line = b'THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 abcdefghijklmnop '
lines = [b'\x1b3\x00']
size = 0
n = 0
while size < (12 << 20):
    lines.append(line + str(n).encode() + b'\r\n')
    size += len(lines[-1])
    n += 1
open('$DIR/lines.prn', 'wb').write(b''.join(lines))
"
for kind in same mixed lines; do
  printf '%-28s %s' "--pdf, overprinted: $kind" "$(measured "$BUILD/recordia" --pdf "$DIR/$kind.prn" "$DIR/$kind.pdf")"
  printf '  PDF %s bytes\n' "$(stat -c %s "$DIR/$kind.pdf")"
  rm -f "$DIR/$kind.pdf"
done
