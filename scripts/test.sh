#!/usr/bin/env bash
# Installs what the tests need, builds the program and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them all: unit tests, program tests, end-to-end tests in
# tmux, the man page check, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
recordia_ensure_packages test
build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRECORDIA_SANITIZE=ON >/dev/null
ninja -C "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if [ -x fuzz/run.sh ]; then
  fuzz/run.sh "${FUZZ_SECONDS:-10}"
fi
