#!/usr/bin/env bash
# The importers' peak memory (maximum resident set size, /usr/bin/time -v): a 100 MB CSV of
# one line (one cell of 100,000,000 characters: refused as too long, once read through), a
# 1 GB vCard whose one note is folded over 13 million lines (passed over; the card's name is
# imported), and 300,000 ordinary rows. Each import runs in a fresh folder; the figures do not
# depend on the load. Environment: BUILD (build folder).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
. "$ROOT/bench/build.sh"
bench_build recordia
RECORDIA="$BUILD/recordia"

DIR=$(mktemp -d /tmp/recordia-import-memory-XXXXXX)
trap 'rm -rf "$DIR"' EXIT
cd "$DIR"
cp "$ROOT/data/RCPR.DAT" .
head -c 100000000 /dev/zero | tr '\0' 'A' > one-line.csv
printf '\r\n' >> one-line.csv
python3 - <<'PY'
with open("folded.vcf", "wb") as f:
    f.write(b"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Harriet Quenby\r\nNOTE:start")
    chunk = (b"\r\n " + b"n" * 74) * 10000
    for _ in range(1_000_000_000 // len(chunk) + 1):
        f.write(chunk)
    f.write(b"\r\nEND:VCARD\r\n")
with open("rows.csv", "w") as f:
    for n in range(300000):
        f.write(f"{n},CUSTOMER {n},STREET {n % 977},MILLBROOK OR,97402,NAME\r\n")
PY

for file in one-line.csv folded.vcf rows.csv; do
  /usr/bin/time -v "$RECORDIA" --import "M${RANDOM}" "$file" 2>"$DIR/time.txt" >/dev/null || true
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$DIR/time.txt")
  said=$(grep '^recordia:' "$DIR/time.txt" | tail -n 1)
  printf '%-14s %10s bytes  peak %6s KB  (%s)\n' "$file" "$(stat -c %s "$file")" "$peak" "$said"
done
