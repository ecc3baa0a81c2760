#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds (default 10).
# Usage: fuzz/run.sh [SECONDS]; TARGETS may name the targets to run. Builds in build/fuzz; the seed corpus in fuzz/corpus stays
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
       -Wall -Wextra -Werror -I "$root/src" -I "$root")

# target name -> the program sources it needs
declare -A sources=(
  [key_decoder]="src/platform/key_decoder.cpp src/platform/cp437.cpp"
  [sequential_items]="src/data/sequential_items.cpp src/platform/conversions.cpp"
  [csv_records]="src/exchange/csv_records.cpp src/exchange/csv_reader.cpp src/exchange/byte_input.cpp src/platform/file_system.cpp testing/memory_file_system.cpp src/exchange/csv_writer.cpp src/exchange/exchange_text.cpp src/exchange/csv_dialect.cpp src/exchange/latin_letters.cpp src/exchange/contact_record.cpp src/exchange/contact_layout.cpp src/exchange/contact_header.cpp src/exchange/home_country.cpp src/platform/cp437.cpp src/platform/conversions.cpp"
  [vcard_reader]="src/exchange/vcard_reader.cpp src/exchange/vcard_property.cpp src/exchange/byte_input.cpp src/platform/file_system.cpp testing/memory_file_system.cpp src/exchange/exchange_text.cpp src/platform/cp437.cpp"
  [import_records]="src/exchange/import_records.cpp src/exchange/csv_contacts.cpp src/exchange/csv_records.cpp src/exchange/csv_reader.cpp src/exchange/byte_input.cpp src/platform/file_system.cpp testing/memory_file_system.cpp src/exchange/csv_writer.cpp src/exchange/exchange_text.cpp src/exchange/csv_dialect.cpp src/exchange/latin_letters.cpp src/exchange/contact_record.cpp src/exchange/contact_layout.cpp src/exchange/contact_header.cpp src/exchange/home_country.cpp src/exchange/vcard_reader.cpp src/exchange/vcard_property.cpp src/platform/cp437.cpp src/platform/conversions.cpp"
  [record_journal]="src/data/record_journal.cpp testing/memory_file_system.cpp src/platform/file_system.cpp src/platform/file_services.cpp src/platform/atomic_file.cpp src/platform/conversions.cpp"
  [import_streaming]="src/exchange/import_records.cpp src/exchange/csv_contacts.cpp src/exchange/csv_records.cpp src/exchange/csv_reader.cpp src/exchange/byte_input.cpp src/platform/file_system.cpp testing/memory_file_system.cpp src/exchange/csv_writer.cpp src/exchange/exchange_text.cpp src/exchange/csv_dialect.cpp src/exchange/latin_letters.cpp src/exchange/contact_record.cpp src/exchange/contact_layout.cpp src/exchange/contact_header.cpp src/exchange/home_country.cpp src/exchange/vcard_reader.cpp src/exchange/vcard_property.cpp src/platform/cp437.cpp src/platform/conversions.cpp"
  [escp_interpreter]="src/pdf/escp_interpreter.cpp"
)
# target name -> the libraries it links
icu="$(pkg-config --libs icu-uc icu-i18n)"
declare -A libs=(
  [csv_records]="$icu"
  [vcard_reader]="$icu"
  [import_records]="$icu"
  [import_streaming]="$icu"
)
# target name -> the longest input tried: the streaming path is tried on inputs that pass
# the bounds its readers keep (a cell of 256 bytes, a vCard line of 64 KB)
declare -A max_len=(
  [import_streaming]=262144
)

status=0
for target in ${TARGETS:-key_decoder sequential_items csv_records vcard_reader import_records import_streaming record_journal escp_interpreter}; do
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
  if (cd "$out" && "$binary" -max_total_time="$seconds" -max_len="${max_len[$target]:-4096}" -timeout=10 \
        -print_final_stats=1 "$corpus" "$root/fuzz/corpus/$target" >>"$log" 2>&1); then
    echo "passed: fuzz $target ($seconds s)"
  else
    echo "failed: fuzz $target (the end of $log:)"
    tail -n 30 "$log"
    status=1
  fi
done
exit "$status"
