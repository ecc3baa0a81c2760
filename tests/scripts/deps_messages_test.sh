#!/bin/bash
# scripts/deps.sh, where the missing packages cannot be installed, names the exact command to
# run: with sudo for a user, without it for root, and "as root" where there is no sudo.
# apt-get, dpkg-query, id and sudo are stand-ins on a PATH of their own; nothing is installed.
# Usage: deps_messages_test.sh SOURCE_TOP
set -u
top="$1"
stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT
for tool in grep env; do ln -s "$(command -v "$tool")" "$stubs/$tool"; done
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"      # nothing is installed
printf '#!/bin/sh\nexit 100\n' >"$stubs/apt-get"       # and nothing can be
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
[ "$failures" -eq 0 ]
