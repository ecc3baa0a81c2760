#!/bin/bash
# The bash completion offers the modes read from the program's help, the words each mode takes
# (data files, label sheets, files) and the data files of the current folder (the files
# without an extension, and folders).
# Usage: bash_completion_test.sh PROGRAM COMPLETION_SCRIPT
set -u
program="$(realpath "$1")"
completion="$(realpath "$2")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/folder/SUB"
ln -s "$program" "$scratch/bin/recordia"
cd "$scratch/folder" || exit 1
touch CLIENTS CLIENTS.DAT CLIENTS.FLD STOCK notes.txt
export PATH="$scratch/bin:$PATH"
# shellcheck source=/dev/null
. "$completion"

failures=0
# expect "WORDS TYPED" "EXPECTED REPLIES": the completion of the last word (an empty last
# word when the line ends in a blank), its replies sorted and joined by blanks.
expect() {
  local line=$1 want=$2
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _recordia
  local got
  got="$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ')"
  got="${got% }"
  if [ "$got" != "$want" ]; then
    echo "FAIL: '$line' completes to '$got', expected '$want'"
    failures=$((failures + 1))
  fi
}

expect "recordia --ex" "--export"
expect "recordia --sh" "--sheet-position --sheet-test --sheets"
expect "recordia --v" "--version"
expect "recordia " "CLIENTS STOCK SUB/"
expect "recordia C" "CLIENTS"
expect "recordia -- " "CLIENTS STOCK SUB/"
expect "recordia --export " "CLIENTS STOCK SUB/"
expect "recordia --export CLIENTS n" "notes.txt"
expect "recordia --import CLIENTS C" "CLIENTS CLIENTS.DAT CLIENTS.FLD"
expect "recordia --restore S" "STOCK SUB/"
expect "recordia --restore STOCK " ""
expect "recordia --dup" "--duplicates"
expect "recordia --duplicates --format " "csv text"
expect "recordia --duplicates --th" "--threshold"
expect "recordia --duplicates S" "STOCK SUB/"
expect "recordia --merge CLIENTS " ""
expect "recordia --merge CLIENTS 3 " ""
expect "recordia --undo S" "STOCK SUB/"
expect "recordia --undo STOCK " ""
expect "recordia --history C" "CLIENTS"
expect "recordia --sheets " ""
expect "recordia --sheet-test 516" "5160 5161 5162 5163 5164"
expect "recordia --sheet-test L" "L7160 L7163 L7651"
expect "recordia --sheet-test 5160 n" "notes.txt"
expect "recordia --sheet-position 516" "5160 5161 5162 5163 5164"
expect "recordia CLIENTS " ""
# The settings of the modes: offered after the mode they go with, their values completed, and
# the words of the mode counted without them.
# (Prefixes, so that a setting added later changes no case.)
expect "recordia --import CLIENTS --d" "--dry-run"
expect "recordia --import CLIENTS --e" "--encoding"
expect "recordia --import CLIENTS --m" "--map"
expect "recordia --import --d" "--dry-run"
expect "recordia --export CLIENTS --f" "--format"
expect "recordia --export CLIENTS --m" ""
expect "recordia --restore --d" ""
expect "recordia --import --dry-run " "CLIENTS STOCK SUB/"
expect "recordia --import --dry-run CLIENTS n" "notes.txt"
expect "recordia --import --dry-run CLIENTS notes.txt " ""
expect "recordia --import --dry-run --d" ""
expect "recordia --import --dry-run --e" "--encoding"
expect "recordia --import --encoding " "utf-8 windows-1252"
expect "recordia --import --encoding w" "windows-1252"
expect "recordia --import --encoding utf-8 S" "STOCK SUB/"
expect "recordia --import --encoding=utf-8 CLIENTS n" "notes.txt"
expect "recordia --import --map " ""
expect "recordia --import --map 'NAME=2' CLIENTS n" "notes.txt"
expect "recordia --export --format " "csv vcard"
expect "recordia --export --format v" "vcard"
expect "recordia --export CLIENTS --format vcard n" "notes.txt"
expect "recordia --export --format=v" "--format=vcard"
# Bash splits "--format=v" at the "=" where "=" is one of its word breaks (as by default).
expect "recordia --export --format = v" "vcard"
expect "recordia --export --format = " "csv vcard"
expect "recordia --export --format =" "csv vcard"
expect "recordia --export --format = csv CLIENTS n" "notes.txt"
# Every mode of the help is offered, and nothing else but "--".
modes="$("$program" --help | sed -n '/^Modes:/,/^[^ ]/p' | grep -o -- '--[a-z-]*' | sort | tr '\n' ' ')"
expect "recordia -" "$(printf '%s\n' -- $modes | sort | tr '\n' ' ' | sed 's/ $//')"

if [ "$failures" -ne 0 ]; then
  echo "$failures completion cases failed"
  exit 1
fi
echo "all completion cases passed"
