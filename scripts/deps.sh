# The Debian packages recordia needs, and the routine that installs those that are missing.
# Sourced by scripts/demo.sh, scripts/test.sh and .ci/run:
#
#   . scripts/deps.sh
#   recordia_ensure_packages build    # what building the program needs
#   recordia_ensure_packages test     # that, and what the tests, benchmarks and fuzzing need
#
# As root it runs apt-get; otherwise sudo apt-get; where neither can work it names the exact
# command to run and returns 1.

# Building the program: compiler, build tools, curses, PDF rendering and its font, ICU for the
# character sets of imported contacts, libpaper for the system's paper, libcups for print
# queues, zlib for the fingerprint of an imported file, libcurl (with the system's
# certificates) and libxml2 for the address-book sync.
RECORDIA_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libncurses-dev
                         libcairo2-dev libfontconfig-dev fonts-dejavu-core libicu-dev
                         libpaper-dev libcups2-dev zlib1g-dev libcurl4-openssl-dev
                         ca-certificates libxml2-dev)
# Running every test: GoogleTest, Google Benchmark, tmux and the terminal descriptions for the
# end-to-end tests, clang for fuzzing, the man page checker, PDF tools and a fake clock;
# python3 for the layer check; dpkg-dev (dpkg-shlibdeps), file and lintian for the Debian
# package test; a print server with its admin commands for the tests that print to queues;
# sqlite3 and bc for the history benchmark's comparison;
# two address-book servers, the vCard library of Python, a terminal address book and curl for
# the sync's tests and its benchmark; clang-format for the check of the source layout.
RECORDIA_TEST_PACKAGES=("${RECORDIA_BUILD_PACKAGES[@]}" libgtest-dev libgmock-dev
                        libbenchmark-dev tmux ncurses-term locales clang libclang-rt-dev groff
                        poppler-utils faketime
                        python3 dpkg-dev file lintian cups-daemon cups-client sqlite3 bc
                        radicale xandikos python3-vobject khard curl clang-format)
# Wanted only where the distribution has them: newer Debian and Ubuntu releases put clang's
# fuzzer and sanitizer libraries in libclang-rt-dev, which clang only recommends; older ones
# ship them with clang itself.
RECORDIA_OPTIONAL_PACKAGES=(libclang-rt-dev)

# Prints the arguments, one a line, less the optional packages the package lists do not know.
recordia_known_packages() {
  local p o optional
  for p in "$@"; do
    optional=0
    for o in "${RECORDIA_OPTIONAL_PACKAGES[@]}"; do [ "$p" = "$o" ] && optional=1; done
    if [ "$optional" -eq 1 ] && ! apt-cache show "$p" >/dev/null 2>&1; then continue; fi
    echo "$p"
  done
}

# Prints the packages of the arguments that are not installed, one a line.
recordia_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q ' installed$' || echo "$p"
  done
}

# Installs the missing packages of a list ("build" or "test"). Returns 0 when all are there.
recordia_ensure_packages() {
  local -a wanted missing known
  case "${1:-test}" in
    build) wanted=("${RECORDIA_BUILD_PACKAGES[@]}") ;;
    test) wanted=("${RECORDIA_TEST_PACKAGES[@]}") ;;
    *) echo "recordia_ensure_packages: build or test, not '$1'" >&2; return 2 ;;
  esac
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "This is not a Debian-based system: install the equivalents of these packages:" >&2
    echo "  ${wanted[*]}" >&2
    # Carry on: they may be there under other names.
    return 0
  fi
  mapfile -t missing < <(recordia_missing_packages "${wanted[@]}")
  # Only optional packages the package lists do not know are missing: nothing to do.
  mapfile -t known < <(recordia_known_packages "${missing[@]}")
  [ "${#known[@]}" -eq 0 ] && return 0

  local install="apt-get install -y --no-install-recommends ${missing[*]}"
  local -a run_as=()
  local as_root=""  # what the commands to run by hand start with
  if [ "$(id -u)" -ne 0 ]; then
    as_root="sudo "
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing: ${missing[*]}" >&2
      echo "Install them as root:  apt-get update && $install" >&2
      return 1
    fi
    run_as=(sudo)
    # Without a terminal sudo cannot ask for a password.
    [ -t 0 ] || run_as=(sudo -n)
  fi
  echo "Installing the missing packages: ${missing[*]}"
  if ! "${run_as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q; then
    echo "Could not install the packages. Run this, then try again:" >&2
    echo "  ${as_root}apt-get update && ${as_root}$install" >&2
    return 1
  fi
  # With fresh package lists, an optional package the distribution lacks is left out.
  mapfile -t missing < <(recordia_known_packages "${missing[@]}")
  [ "${#missing[@]}" -eq 0 ] && return 0
  if ! "${run_as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
         --no-install-recommends "${missing[@]}"; then
    echo "Could not install the packages. Run this, then try again:" >&2
    echo "  ${as_root}apt-get update && ${as_root}$install" >&2
    return 1
  fi
}
