#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds (default 10).
# Usage: fuzz/run.sh [SECONDS]. Builds in build/fuzz; the seed corpus in fuzz/corpus stays
# unchanged, new inputs go to build/fuzz/corpus. Each target's statistics go to
# build/fuzz/TARGET.log; the output is one line per target, "passed: fuzz TARGET" or
# "failed: fuzz TARGET (...)". Exits non-zero when a target fails to build or finds a fault;
# the input that shows it is left in build/fuzz.
set -euo pipefail
seconds="${1:-10}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
cxx="${CXX_FUZZ:-clang++}"
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -Wall -Wextra -Werror -I "$root/src")

# target name -> the program sources it needs
declare -A sources=(
  [key_decoder]="src/platform/key_decoder.cpp src/platform/cp437.cpp"
  [sequential_items]="src/data/sequential_items.cpp src/platform/conversions.cpp"
  [csv_records]="src/data/csv_records.cpp src/data/csv_reader.cpp src/data/csv_writer.cpp src/data/exchange_text.cpp src/platform/cp437.cpp src/platform/conversions.cpp"
  [vcard_reader]="src/data/vcard_reader.cpp src/data/vcard_property.cpp src/data/exchange_text.cpp src/platform/cp437.cpp"
  [escp_interpreter]="src/pdf/escp_interpreter.cpp"
)
# target name -> the libraries it links
icu="$(pkg-config --libs icu-uc icu-i18n)"
declare -A libs=(
  [csv_records]="$icu"
  [vcard_reader]="$icu"
)

status=0
for target in key_decoder sequential_items csv_records vcard_reader escp_interpreter; do
  binary="$out/${target}_fuzz"
  log="$out/${target}.log"
  srcs=()
  for s in ${sources[$target]}; do srcs+=("$root/$s"); done
  # shellcheck disable=SC2086 # the libraries are separate words
  if ! "$cxx" "${flags[@]}" "$root/fuzz/${target}_fuzz.cpp" "${srcs[@]}" -o "$binary" \
         ${libs[$target]:-} >"$log" 2>&1; then
    echo "failed: fuzz $target (it does not build; see $log)"
    status=1
    continue
  fi
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  if (cd "$out" && "$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -print_final_stats=1 "$corpus" "$root/fuzz/corpus/$target" >>"$log" 2>&1); then
    echo "passed: fuzz $target ($seconds s)"
  else
    echo "failed: fuzz $target (the end of $log:)"
    tail -n 30 "$log"
    status=1
  fi
done
exit "$status"
