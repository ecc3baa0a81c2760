#!/bin/bash
# The Debian package: built by cpack from a release build, it holds the program, the gzipped
# man page, the machine-readable copyright file with the project's licence, the changelog, the
# bash completion, RCPR.DAT and the demo data file (as examples); its Depends name the package
# of every shared library the program needs; lintian finds no error or warning in it and no
# missing hardening (where lintian is installed); unpacked, the program runs from it and opens
# the demo data.
# Usage: debian_package_test.sh SOURCE_DIR WORK_DIR
# WORK_DIR keeps the release build between runs, so that a second run builds only what changed;
# only what the package holds is built (no tests, no benchmarks).
set -u
source_dir="$(realpath "$1")"
work="$2"
mkdir -p "$work"
work="$(realpath "$work")"
build="$work/release"
unpacked="$work/unpacked"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRECORDIA_TESTS=OFF \
  -DRECORDIA_BENCH=OFF >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
ninja -C "$build" -j "$jobs" recordia recordia_compressed_docs >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; exit 1; }
rm -f "$build"/recordia_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }

version="$("$build/recordia" --version | sed 's/^recordia //')"
deb="$build/recordia_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$build"; echo "FAIL: no $deb"; exit 1; }

# The files, without the folders.
expected_files="./usr/bin/recordia
./usr/share/bash-completion/completions/recordia
./usr/share/doc/recordia/changelog.gz
./usr/share/doc/recordia/copyright
./usr/share/doc/recordia/examples/DEMO
./usr/share/doc/recordia/examples/DEMO.CNT
./usr/share/doc/recordia/examples/DEMO.DAT
./usr/share/doc/recordia/examples/DEMO.FLD
./usr/share/man/man1/recordia.1.gz
./usr/share/recordia/RCPR.DAT"
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)"
[ "$files" = "$expected_files" ] || fail "the package holds
$files
instead of
$expected_files"
dpkg-deb -c "$deb" | awk '{print $2}' | grep -qv '^root/root$' && fail "a file not owned by root"

# The shared libraries a program names itself (not those they need in turn), each with the
# path the loader finds it at: "libc.so.6 /lib/x86_64-linux-gnu/libc.so.6".
needed_libraries() {
  local name
  for name in $(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    ldd "$1" | awk -v name="$name" '$1 == name && $2 == "=>" {print $1, $3}'
  done
}

# Depends: the package of each shared library the program needs, and the PDF font.
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
depend_names=" $(echo "$depends" | sed 's/([^)]*)//g; s/[,|]/ /g' | tr -s ' ') "
while read -r library path; do
  owner=""
  for candidate in "$path" "$(realpath "$path")" "/usr$path" "${path#/usr}"; do
    owner="$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1)" && [ -n "$owner" ] && break
  done
  if [ -z "$owner" ]; then
    fail "no package owns $path ($library)"
  elif [[ $depend_names != *" $owner "* ]]; then
    fail "Depends lacks $owner, which has $library"
  fi
done < <(needed_libraries "$build/recordia")
[[ $depend_names == *" fonts-dejavu-core "* ]] || fail "Depends lacks fonts-dejavu-core"
[[ $depend_names == *" libcups2 "* ]] || fail "Depends lacks libcups2, which the program loads for print queues"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

# lintian runs beside the checks of the unpacked package below; its findings are read at the
# end. Its info items name what the build's hardening flags left out (hardening-no-bindnow,
# hardening-no-fortify-functions, ...).
lintian_pid=""
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 &
  lintian_pid=$!
else
  echo "lintian is not installed: the package was not checked with it"
fi

# Unpacked, the program runs and finds its data beside its folder.
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"

# The copyright file is machine-readable and gives the project's licence, word for word.
copyright="$unpacked/usr/share/doc/recordia/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file does not start with the Format line of the machine-readable format"
grep -qxE 'Copyright: [0-9]{4}(-[0-9]{4})? the RECORDIA-PRO developers' "$copyright" ||
  fail "the copyright file's years and holders"
grep -q '@' "$copyright" && fail "the copyright file gives a mail address"
# The licence text of LICENSE after its copyright line, as the file's License paragraph (one
# blank more at the start of each line, a blank line as " .").
licence_text="$(tail -n +5 "$source_dir/LICENSE" | sed 's/^$/./; s/^/ /')"
# The text is the indented lines of the last paragraph that starts "License: Expat".
in_file="$(awk '/^License: Expat$/ {text = ""; next} /^ / {text = text $0 "\n"} END {printf "%s", text}' "$copyright")"
[ "$in_file" = "$licence_text" ] || fail "the copyright file's licence text is not LICENSE's"
grep -qx 'Copyright the RECORDIA-PRO developers' "$source_dir/LICENSE" || fail "LICENSE's copyright line"
program="$unpacked/usr/bin/recordia"
[ "$("$program" --version)" = "recordia $version" ] || fail "the installed --version"
"$program" --sheets | grep -q '^5160 ' || fail "the installed --sheets lists no sheet 5160"
zcat "$unpacked/usr/share/man/man1/recordia.1.gz" | grep -q '^\.TH RECORDIA' || fail "the man page"
empty="$work/empty"
rm -rf "$empty" && mkdir "$empty"
printf 'A,B,C,D,E,F\r\n' >"$empty/one.csv"
(cd "$empty" && env -u RECORDIA_DATA_DIR "$program" --import NEW one.csv >/dev/null 2>&1) ||
  fail "the installed program made no data file from its own RCPR.DAT"
cmp -s "$empty/NEW.DAT" /dev/null && fail "NEW.DAT is empty"
# The demo data file, copied from the examples as README.md tells, opens with the installed
# program.
demo="$work/demo"
rm -rf "$demo" && mkdir "$demo"
cp "$unpacked"/usr/share/doc/recordia/examples/DEMO* "$demo/"
(cd "$demo" && env -u RECORDIA_DATA_DIR "$program" --export DEMO demo.csv 2>"$demo/export.log") ||
  fail "the installed program could not export the demo data: $(cat "$demo/export.log")"
[ "$(wc -l <"$demo/demo.csv")" -gt 1 ] || fail "the demo data exported no records"
# The installed completion works with the installed program.
replies="$(cd "$empty" && PATH="$unpacked/usr/bin:$PATH" bash -c '
  . "$1"; COMP_WORDS=(recordia --sheet-test 516); COMP_CWORD=2; _recordia; echo "${COMPREPLY[*]}"' \
  _ "$unpacked/usr/share/bash-completion/completions/recordia")"
[ "$replies" = "5160 5161 5162 5163 5164" ] || fail "the installed completion gave '$replies'"

if [ -n "$lintian_pid" ]; then
  wait "$lintian_pid" || { cat "$work/lintian.log"; fail "lintian reports errors or warnings"; }
  if grep -q ' hardening-' "$work/lintian.log"; then
    grep ' hardening-' "$work/lintian.log"
    fail "lintian finds the program built without some hardening"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures package checks failed"
  exit 1
fi
echo "the package $(basename "$deb") passed its checks"
