#!/usr/bin/env bash
# The longer fuzzing run: builds the fuzz targets for clang's libFuzzer (the whole program
# instrumented, with AddressSanitizer and UndefinedBehaviorSanitizer) through the project's
# own CMake (RECORDIA_FUZZ=ON) in build/fuzz, so a second run rebuilds only what changed, and
# runs each target for the given number of seconds (default 10). The normal build replays the
# seed corpora without libFuzzer (ctest -L fuzz).
# Usage: fuzz/run.sh [SECONDS]; TARGETS may name the targets to run; FUZZ_BUILD_DIR the build
# folder; CXX_FUZZ the compiler (clang++); FUZZ_SEED a seed for libFuzzer's choices, so that a
# run can be repeated (without it each run explores afresh). The seed corpus in fuzz/corpus
# stays unchanged, new inputs go to build/fuzz/corpus. Each target's build output and
# statistics go to build/fuzz/TARGET.log; the output is one line per target, "passed: fuzz
# TARGET" or "failed: fuzz TARGET (...)". Exits non-zero when a target fails to build or finds a fault;
# the input that shows it is left in build/fuzz.
set -euo pipefail
seconds="${1:-10}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
cxx="${CXX_FUZZ:-clang++}"
# Every fuzz/TARGET_fuzz.cpp unless TARGETS names some.
targets="${TARGETS:-$(cd "$root/fuzz" && ls -- *_fuzz.cpp | sed 's/_fuzz\.cpp$//')}"
mkdir -p "$out"

# target name -> the longest input tried: the streaming path is tried on inputs that pass
# the bounds its readers keep (a cell of 256 bytes, a vCard line of 64 KB)
declare -A max_len=(
  [import_streaming]=262144
)

# The build type is left empty so that -O1 -g alone set the optimisation (and assertions
# stay on).
if ! cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE= \
       -DCMAKE_CXX_FLAGS="-g -O1" -DRECORDIA_FUZZ=ON -DRECORDIA_TESTS=OFF -DRECORDIA_BENCH=OFF \
       >"$out/configure.log" 2>&1; then
  for target in $targets; do
    echo "failed: fuzz $target (the build does not configure; see $out/configure.log)"
  done
  exit 1
fi
# All targets at once, so their libraries build in parallel; what fails shows in each
# target's own log below.
binaries=()
for target in $targets; do binaries+=("${target}_fuzz"); done
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
ninja -C "$out" -j "$jobs" -k 0 "${binaries[@]}" >"$out/build.log" 2>&1 || true

status=0
for target in $targets; do
  binary="$out/fuzz/${target}_fuzz"
  log="$out/${target}.log"
  if ! ninja -C "$out" "${target}_fuzz" >"$log" 2>&1; then
    echo "failed: fuzz $target (it does not build; see $log)"
    status=1
    continue
  fi
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  seed=()
  [ -n "${FUZZ_SEED:-}" ] && seed=(-seed="$FUZZ_SEED")
  if (cd "$out" && "$binary" "${seed[@]}" -max_total_time="$seconds" -max_len="${max_len[$target]:-4096}" -timeout=10 \
        -print_final_stats=1 "$corpus" "$root/fuzz/corpus/$target" >>"$log" 2>&1); then
    echo "passed: fuzz $target ($seconds s)"
  else
    echo "failed: fuzz $target (the end of $log:)"
    tail -n 30 "$log"
    status=1
  fi
done
exit "$status"
