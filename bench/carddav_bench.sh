#!/usr/bin/env bash
# The address-book sync benchmark. Starts a Radicale server of its own on 127.0.0.1 (a free
# port, storage in a temporary folder) holding CONTACTS contacts (written into its storage
# folder as vCard files, one in five with an e-mail address, a telephone and a note) and
# times, best of RUNS (server warm):
#   1. recordia --sync NEW URL   a first sync into a new data file (discovery included)
#   2. recordia --sync NEW       a sync with nothing changed on either side
# against the floor, the same server read with curl:
#   3. curl: the sync report of the whole book and the multiget of every contact, 250 at a
#      time (what a first sync must at least fetch)
#   4. curl: the sync report from the token of the book as it is (what a sync with nothing
#      changed must at least ask)
# Each line gives requests, bytes sent and received, and wall seconds (min / median / max).
# Environment: BUILD (build folder), CONTACTS (default 10000), RUNS (default 5).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
CONTACTS=${CONTACTS:-10000}
RUNS=${RUNS:-5}

. "$ROOT/bench/build.sh"
bench_build recordia
export RECORDIA="$BUILD/recordia" CONTACTS RUNS
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
/usr/bin/python3 "$ROOT/bench/carddav_bench.py"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
