#!/usr/bin/env bash
# Installs what the build needs, builds recordia and starts it on the bundled demo data file
# in the demo folder build/demo (or $RECORDIA_DEMO_DIR). The folder is kept from run to run,
# so the records added stay; the demo data is copied there only when the folder has none.
# Printed output goes to LPT1.PRN in that folder unless RECORDIA_PRINTER says otherwise.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
. "$top/scripts/deps.sh"
recordia_ensure_packages build
build="$top/build/release"
echo "Building recordia in $build ..."
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRECORDIA_TESTS=OFF >/dev/null
# The compiler's messages come on ninja's standard output: shown when the build fails.
if ! log="$(ninja -C "$build" recordia 2>&1)"; then
  printf '%s\n' "$log" >&2
  echo "The build failed; the messages above say why." >&2
  exit 1
fi
demo="${RECORDIA_DEMO_DIR:-$top/build/demo}"
mkdir -p "$demo"
if [ ! -e "$demo/DEMO" ]; then
  for f in RCPR.DAT DEMO DEMO.DAT DEMO.FLD DEMO.CNT; do cp "$top/data/$f" "$demo/$f"; done
  echo "A fresh copy of the demo data is in $demo"
fi
echo "Demo folder: $demo"
echo "It is kept between runs; to start afresh: rm -rf '$demo'"
echo "Quit with 7 or Q at the main menu."
cd "$demo"
status=0
"$build/recordia" DEMO || status=$?
echo "The demo's records and printouts stay in $demo"
exit "$status"
