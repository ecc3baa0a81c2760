#!/bin/bash
# scripts/demo.sh shows the compiler's messages when the build fails (ninja writes them on its
# standard output) and ends with status 1 without starting the program. cmake, ninja and
# dpkg-query are stand-ins on a PATH of their own.
# Usage: demo_build_failure_test.sh SOURCE_TOP
set -u
top="$1"
stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT
for tool in dirname grep env mkdir cp; do ln -s "$(command -v "$tool")" "$stubs/$tool"; done
printf '#!/bin/sh\necho "install ok installed"\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$stubs/apt-get"
printf '#!/bin/sh\nexit 0\n' >"$stubs/cmake"
printf '#!/bin/sh\necho "main.cpp:1:1: error: the compiler says why"\necho "ninja: build stopped" >&2\nexit 1\n' >"$stubs/ninja"
chmod +x "$stubs"/*
output="$(PATH="$stubs" RECORDIA_DEMO_DIR="$stubs/demo" "$BASH" "$top/scripts/demo.sh" 2>&1 </dev/null)"
status=$?
if [ "$status" -ne 1 ] || [[ "$output" != *"error: the compiler says why"* ]] ||
   [[ "$output" == *"Demo folder"* ]]; then
  echo "status $status, output:"
  echo "$output"
  exit 1
fi
