#!/bin/bash
# The Debian package: built by cpack from a release build, it holds the program, the gzipped
# man page, the copyright file, the changelog, the bash completion, RCPR.DAT and the demo data
# file; its Depends name the package of every shared library the program needs; lintian finds
# no error in it (where lintian is installed); unpacked, the program runs from it.
# Usage: debian_package_test.sh SOURCE_DIR WORK_DIR
# WORK_DIR keeps the release build between runs, so that a second run builds only what changed.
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
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
ninja -C "$build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; exit 1; }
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
./usr/share/man/man1/recordia.1.gz
./usr/share/recordia/DEMO
./usr/share/recordia/DEMO.CNT
./usr/share/recordia/DEMO.DAT
./usr/share/recordia/DEMO.FLD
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
[[ $depend_names == *" libcurl4 "* ]] || fail "Depends lacks libcurl4, which the program loads for --sync"
[[ $depend_names == *" libxml2 "* ]] || fail "Depends lacks libxml2, which the program loads for --sync"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }
else
  echo "lintian is not installed: the package was not checked with it"
fi

# Unpacked, the program runs and finds its data beside its folder.
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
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
# The installed completion works with the installed program.
replies="$(cd "$empty" && PATH="$unpacked/usr/bin:$PATH" bash -c '
  . "$1"; COMP_WORDS=(recordia --sheet-test 516); COMP_CWORD=2; _recordia; echo "${COMPREPLY[*]}"' \
  _ "$unpacked/usr/share/bash-completion/completions/recordia")"
[ "$replies" = "5160 5161 5162 5163 5164" ] || fail "the installed completion gave '$replies'"

if [ "$failures" -ne 0 ]; then
  echo "$failures package checks failed"
  exit 1
fi
echo "the package $(basename "$deb") passed its checks"
