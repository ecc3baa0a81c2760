#!/usr/bin/env bash
# Builds recordia and starts it on a copy of the bundled demo data file in a scratch folder,
# so the repository stays clean. Printed output goes to LPT1.PRN in that folder unless
# RECORDIA_PRINTER says otherwise.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRECORDIA_TESTS=OFF >/dev/null
ninja -C "$build" recordia >/dev/null
scratch="${RECORDIA_DEMO_DIR:-$(mktemp -d /tmp/recordia-demo-XXXXXX)}"
mkdir -p "$scratch"
for f in RCPR.DAT DEMO DEMO.DAT DEMO.FLD DEMO.CNT; do
  [ -e "$scratch/$f" ] || cp "$top/data/$f" "$scratch/$f"
done
echo "Demo folder: $scratch"
cd "$scratch"
exec "$build/recordia" DEMO
