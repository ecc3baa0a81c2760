#!/usr/bin/env bash
# The PDF printer benchmark: builds bench/pdf_bench in a release build and runs it, then shows
# the page counts and embedded fonts of the two PDFs it wrote. Targets: 10,000 standard labels
# to one PDF in at most 1 s of processor time and 2 MB, the font embedded once as a subset;
# on 5160 sheets (334 pages) at most 1.5 s; one label through pdf|cat >/dev/null from the
# command to the command's exit under 0.2 s. Environment: BUILD (build folder), RUNS.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
RUNS=${RUNS:-5}

. "$ROOT/bench/build.sh"
bench_build pdf_bench

DIR=$(mktemp -d /tmp/recordia-pdf-bench-XXXXXX)
trap 'rm -rf "$DIR"' EXIT

echo "Load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
"$BUILD/bench/pdf_bench" "$DIR" "$RUNS"
for f in labels labels-a4 sheets; do
  echo "== $f.pdf: $(pdfinfo "$DIR/$f.pdf" | awk '/^Pages:/ { print $2 }') pages"
  pdffonts "$DIR/$f.pdf" | tail -n +3
done
