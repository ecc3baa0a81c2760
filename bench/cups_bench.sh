#!/usr/bin/env bash
# The print-queue benchmark: builds bench/cups_bench in a release build and runs it against a
# cupsd of its own in a scratch folder (cups-daemon and cups-client must be installed: see
# scripts/deps.sh). Figures: 10,000 standard labels through cups: to a PDF queue, from the
# start of the run to the job being accepted, on plain pages and on 5160 sheets, and one
# label. Environment: BUILD (build folder), RUNS.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
RUNS=${RUNS:-5}

. "$ROOT/bench/build.sh"
bench_build cups_bench

echo "Load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
"$BUILD/bench/cups_bench" "$RUNS"
