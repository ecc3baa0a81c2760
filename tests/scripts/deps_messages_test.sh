#!/bin/bash
# scripts/deps.sh, where the missing packages cannot be installed, names the exact command to
# run: with sudo for a user, without it for root, and "as root" where there is no sudo; an
# optional package is asked for only where the package lists know it. apt-get, apt-cache,
# dpkg-query, id and sudo are stand-ins on a PATH of their own; nothing is installed.
# Usage: deps_messages_test.sh SOURCE_TOP
set -u
top="$1"
stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT
for tool in grep env; do ln -s "$(command -v "$tool")" "$stubs/$tool"; done
# dpkg-query -W -f=FORMAT PACKAGE: nothing is installed, or with FAKE_MISSING all but that one.
printf '#!/bin/sh\n[ -n "${FAKE_MISSING:-}" ] && [ "$3" != "$FAKE_MISSING" ] && echo "install ok installed"\nexit 0\n' >"$stubs/dpkg-query"
# apt-get writes down what it is asked and fails (nothing can be installed).
printf '#!/bin/sh\necho "$*" >>"%s/apt-get.log"\nexit 100\n' "$stubs" >"$stubs/apt-get"
# apt-cache knows a package only with FAKE_KNOWN.
printf '#!/bin/sh\n[ -n "${FAKE_KNOWN:-}" ]\n' >"$stubs/apt-cache"
printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$stubs/id"
printf '#!/bin/sh\nexit 1\n' >"$stubs/sudo.off"
chmod +x "$stubs"/*

failures=0
# expect UID SUDO(yes/no) TEXT: the message of recordia_ensure_packages build holds TEXT.
expect() {
  [ "$2" = yes ] && mv "$stubs/sudo.off" "$stubs/sudo"
  local message
  message="$(PATH="$stubs" FAKE_UID="$1" "$BASH" -c ". '$top/scripts/deps.sh'; recordia_ensure_packages build" 2>&1 </dev/null)"
  local status=$?
  [ "$2" = yes ] && mv "$stubs/sudo" "$stubs/sudo.off"
  if [ "$status" -ne 1 ] || [[ "$message" != *"$3"* ]]; then
    echo "uid $1, sudo $2: status $status, wanted '$3' in:"
    echo "$message"
    failures=$((failures + 1))
  fi
  if [ "$1" = 0 ] && [[ "$message" == *sudo* ]]; then
    echo "root is told to use sudo:"
    echo "$message"
    failures=$((failures + 1))
  fi
}
install="apt-get install -y --no-install-recommends cmake ninja-build"
expect 0 no "  apt-get update && $install"
expect 1000 yes "  sudo apt-get update && sudo $install"
expect 1000 no "Install them as root:  apt-get update && $install"

# The packages for the tests, where only the optional libclang-rt-dev is missing: left alone
# where the package lists do not know it (older releases), asked for where they do.
rm -f "$stubs/apt-get.log"
PATH="$stubs" FAKE_UID=0 FAKE_MISSING=libclang-rt-dev "$BASH" -c \
  ". '$top/scripts/deps.sh'; recordia_ensure_packages test" >/dev/null 2>&1 </dev/null
status=$?
if [ "$status" -ne 0 ] || [ -e "$stubs/apt-get.log" ]; then
  echo "an unknown optional package: status $status, apt-get run: $(cat "$stubs/apt-get.log" 2>/dev/null)"
  failures=$((failures + 1))
fi
PATH="$stubs" FAKE_UID=0 FAKE_MISSING=libclang-rt-dev FAKE_KNOWN=1 "$BASH" -c \
  ". '$top/scripts/deps.sh'; recordia_ensure_packages test" >/dev/null 2>&1 </dev/null
if ! grep -q 'update' "$stubs/apt-get.log" 2>/dev/null; then
  echo "a known optional package: apt-get was not asked: $(cat "$stubs/apt-get.log" 2>/dev/null)"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
