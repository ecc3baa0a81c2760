#!/usr/bin/env bash
# Installs what the tests need, builds the program and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them all: unit tests, program tests, end-to-end tests in
# tmux, the man page check, the package test, the replay of the fuzz corpora and a brief run of
# each benchmark (ctest), the layer check, the source layout check (clang-format), and, when
# FUZZ_SECONDS is set, a libFuzzer run of that many seconds a target (fuzz/run.sh; its statistics in build/fuzz/TARGET.log).
#
# The last line of the output is the summary, "N passed, M failed, K skipped", counting every
# test ctest ran, the layer check and each fuzz target; a test that could not run here (no cupsd,
# say) is skipped, not passed. The exit status is non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
build=build/asan
passed=0
failed=0
skipped=0

summary() {
  echo "$passed passed, $failed failed, $skipped skipped"
  [ "$failed" -eq 0 ]
  exit
}

. scripts/deps.sh
if ! recordia_ensure_packages test; then
  failed=$((failed + 1))
  summary
fi
# cleandead removes what earlier builds made and the build no longer does (a library since
# renamed), which the layer check would otherwise still read.
if ! cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRECORDIA_SANITIZE=ON >/dev/null ||
   ! ninja -C "$build" -t cleandead >/dev/null || ! ninja --quiet -C "$build"; then
  echo "The build failed."
  failed=$((failed + 1))
  summary
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Every test's temporary files and tmux sockets go into one scratch folder, removed at the end
# with whatever a test left there; a tmux server still running on a socket in it is ended.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/recordia-tests-XXXXXX")
export TMPDIR="$scratch" TEST_TMPDIR="$scratch" TMUX_TMPDIR="$scratch"
end_scratch() {
  local socket
  for socket in $(find "$scratch" -type s 2>/dev/null); do
    tmux -S "$socket" kill-server 2>/dev/null
  done
  rm -rf "$scratch"
}
trap end_scratch EXIT
ctest_log="$build/ctest-summary.log"
# The screen gets ctest's lines without their start lines and padding, at most 100 columns wide;
# the log keeps them whole.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" | tee "$ctest_log" |
  sed -u -E '/^ +Start +[0-9]+: /d; s/  # GetParam\(\) = .*  +/ /; s/ \.{4,} */ ... /' |
  fold -w 100
# ctest ends with "100% tests passed, 0 tests failed out of 345".
if read -r ctest_failed ctest_total < <(sed -n \
     's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' \
     "$ctest_log" | tail -n 1); then
  # ctest lists a skipped test as "  123 - Name (Skipped)" after the count.
  ctest_skipped=$(grep -c '^ *[0-9]* - .* (Skipped)$' "$ctest_log")
  passed=$((passed + ctest_total - ctest_failed - ctest_skipped))
  failed=$((failed + ctest_failed))
  skipped=$((skipped + ctest_skipped))
else
  echo "ctest gave no count of its tests."
  failed=$((failed + 1))
fi

check_layers=scripts/check-layers
if python3 "$check_layers" "$build"; then
  passed=$((passed + 1))
else
  echo "failed: the layer check ($check_layers)"
  failed=$((failed + 1))
fi

# The source layout: every C++ file as clang-format (.clang-format) writes it.
if git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>/dev/null; then
  passed=$((passed + 1))
else
  echo "failed: the source layout (run: git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i)"
  failed=$((failed + 1))
fi

if [ -n "${FUZZ_SECONDS:-}" ]; then
  fuzz_log="$build/fuzz-summary.log"
  fuzz/run.sh "$FUZZ_SECONDS" | tee "$fuzz_log"
  fuzz_status=${PIPESTATUS[0]}
  fuzz_passed=$(grep -c '^passed: fuzz ' "$fuzz_log")
  fuzz_failed=$(grep -c '^failed: fuzz ' "$fuzz_log")
  passed=$((passed + fuzz_passed))
  failed=$((failed + fuzz_failed))
  # A fault the run did not put down to a target is one failure more.
  if [ "$fuzz_status" -ne 0 ] && [ "$fuzz_failed" -eq 0 ]; then failed=$((failed + 1)); fi
fi
summary
