#!/bin/sh
# Installs the Debian packages that morbel needs and that are not installed yet:
#   scripts/setup.sh build   what building the program takes (cmake, g++, the unit-test framework)
#   scripts/setup.sh [test]  that and what every test takes (Python with a terminal emulator,
#                            faketime, DOSBox, debhelper and lintian for the Debian package,
#                            clang for the fuzz targets, cppcheck and clang-tidy, MinGW-w64
#                            and Wine for MORBEL.EXE)
#   scripts/setup.sh soak    that and stress-ng, which loads the machine for
#                            scripts/soak-faults.sh
# Installing needs root: as root, or through sudo (scripts/as-root). The package lists are
# fetched (apt-get update) only when there are none yet or an install fails.
set -eu
cd "$(dirname "$0")/.."

case ${1:-test} in
  build) level=build ;;
  test) level=test ;;
  soak) level=soak ;;
  *) echo "usage: scripts/setup.sh [build|test|soak]" >&2; exit 2 ;;
esac

build_packages="cmake make gcc g++ binutils libgtest-dev libgmock-dev"
test_packages="python3 python3-pyte faketime util-linux mount dosbox groff-base man-db dpkg-dev
  debhelper lintian clang clang-tidy cppcheck g++-mingw-w64-x86-64-posix wine wine64 googletest
  mutt neomutt"
soak_packages="stress-ng"

missing() {
  for package in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) || status=
    [ "$status" = installed ] || echo "$package"
  done
}
has_lists() { find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' 2>/dev/null | grep -q .; }
update() { scripts/as-root apt-get update -qq; }
apt_install() {
  scripts/as-root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "$@" >"$log" 2>&1
}

# Installs those of the packages that are missing.
install() {
  # shellcheck disable=SC2046
  set -- $(missing "$@")
  [ $# -gt 0 ] || return 0
  echo "setup: installing $*"
  has_lists || update
  if ! apt_install "$@"; then
    update
    apt_install "$@" || { cat "$log"; echo "setup: could not install $*" >&2; exit 1; }
  fi
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT

# shellcheck disable=SC2086
if [ "$level" = build ]; then
  install $build_packages
  exit 0
fi
install $build_packages $test_packages
# The fuzz targets link the runtime libraries of the installed clang's own version.
clang_version=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
install "libclang-rt-$clang_version-dev" "llvm-$clang_version"
# shellcheck disable=SC2086
[ "$level" != soak ] || install $soak_packages
