#!/bin/sh
# The Debian package: cpack builds it from a build folder, dpkg installs it, the installed
# program adds a tagline to a scratch copy of the installed sample, the installed package and a
# cmake --install work at once from an empty directory (scripts/check-installed.sh), and dpkg
# removes the package again. Installing needs root (scripts/as-root: as root, or through sudo).
# Safe to run again after a failure.
#   package_test.sh BUILD
set -eu
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."

failures=0
# dpkg as root, waiting (up to a minute) while another package tool holds dpkg's lock, as
# apt-get does, instead of failing at once.
dpkg_as_root() {
  tries=0
  while :; do
    if scripts/as-root dpkg "$@" >"$work/dpkg.try" 2>&1; then cat "$work/dpkg.try"; return 0; fi
    grep -q 'lock' "$work/dpkg.try" && [ "$tries" -lt 60 ] || { cat "$work/dpkg.try"; return 1; }
    tries=$((tries + 1))
    sleep 1
  done
}
pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
check() { what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
give_up() { fail "$1"; echo "package: $failures check(s) failed"; exit 1; }
# Installed, or left behind half-installed or with its configuration by an earlier run.
is_present() {
  state=$(dpkg-query -W -f='${db:Status-Status}' morbel 2>/dev/null) && [ "$state" != not-installed ]
}

work=$(mktemp -d /tmp/morbel-package.XXXXXX)
cleanup() {
  if is_present; then scripts/as-root dpkg --purge morbel >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if is_present; then
  dpkg_as_root --purge morbel >/dev/null
  echo "note - purged a morbel package left from before this run"
fi

[ -f "$build/CPackConfig.cmake" ] || give_up "$build/CPackConfig.cmake exists (configure $build first)"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  give_up "cpack -G DEB builds the package"
fi
set -- "$work"/package/morbel_1.30.0_*.deb
[ -f "$1" ] || { cat "$work/cpack.log"; give_up "cpack -G DEB builds morbel_1.30.0_<arch>.deb"; }
deb=$1
pass "cpack -G DEB builds $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
# The C library is a dependency of a dynamically linked program; a static one needs none.
depends_as_linked() {
  if readelf -d "$build/morbel" | grep -q '(NEEDED)'; then
    field Depends | grep -q 'libc6 (>= '
  else
    [ -z "$(field Depends)" ]
  fi
}
has_long_description() { [ "$(field Description | wc -l)" -ge 3 ]; }
check "control: Package morbel, Version 1.30.0" test "$(field Package) $(field Version)" = "morbel 1.30.0"
check "control: Section utils, Priority optional" test "$(field Section) $(field Priority)" = "utils optional"
check "control: Maintainer" test "$(field Maintainer)" = "morbel developers <dev@morbel.invalid>"
check "control: Depends taken from the binary (libc6 when linked dynamically)" depends_as_linked
check "control: a summary and a long description" has_long_description

# A machine that leaves manual pages and documents out of packages (path-exclude) still gets
# these, so that what follows checks the package, not the machine's settings.
if dpkg_as_root -i --path-include='/usr/share/man/man1/morbel.1*' \
     --path-include='/usr/share/doc/morbel/*' "$deb" >"$work/dpkg.log" 2>&1; then
  pass "dpkg -i installs the package"
else
  cat "$work/dpkg.log"
  give_up "dpkg -i installs the package"
fi

dpkg -L morbel >"$work/files"
for path in /usr/bin/morbel /usr/share/man/man1/morbel.1.gz /usr/share/doc/morbel/copyright \
            /usr/share/doc/morbel/README.md /usr/share/doc/morbel/examples/MORBEL.TAG \
            /usr/share/doc/morbel/examples/taglines.txt /usr/share/doc/morbel/examples/MSGTMP \
            /usr/share/doc/morbel/examples/msginf /usr/share/morbel/MORBEL.TAG; do
  check "dpkg -L morbel lists $path" grep -qx "$path" "$work/files"
done
check "man -w morbel finds the installed page" \
  test "$(man -w morbel 2>/dev/null)" = /usr/share/man/man1/morbel.1.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings morbel 2>&1 >/dev/null) || warnings="man failed: $warnings"
check "man --warnings morbel renders the installed page without warnings" test -z "$warnings"

# The installed program on a scratch copy of the installed sample, with no MORBEL_DRIVE_
# variable (C: is /) and no terminal (its screen is then standard error).
scratch="$work/scratch"
mkdir "$scratch"
for name in MORBEL.TAG MSGTMP msginf; do cp "/usr/share/doc/morbel/examples/$name" "$scratch/"; done
status=0
(cd "$scratch" && setsid -w env -i PATH=/usr/bin:/bin LANG=C.UTF-8 /usr/bin/morbel \
   </dev/null >"$work/stdout" 2>"$work/screen") || status=$?
check "the installed morbel ends with status 0 (got $status)" test "$status" = 0
check "it writes nothing to standard output" test ! -s "$work/stdout"
check "its screen shows: Adding a tagline to C:\\...\\MSGTMP file" \
  grep -q 'Adding a tagline to C:\\TMP\\.*\\MSGTMP file' "$work/screen"
size=$(stat -c %s /usr/share/doc/morbel/examples/MSGTMP)
check "MSGTMP keeps its text" cmp -s -n "$size" /usr/share/doc/morbel/examples/MSGTMP "$scratch/MSGTMP"
last=$(tail -n 1 "$scratch/MSGTMP" | tr -d '\r')
is_tagline() { case $1 in "MorBEL 1.30 - "?*) true ;; *) false ;; esac; }
check "MSGTMP's new last line starts with 'MorBEL 1.30 - ': $last" is_tagline "$last"

# ---- First runs of the installed package and of cmake --install -------------------------------
# From an empty directory with a clean HOME the sample tag file in share/morbel is found, and
# the README's two commands give a tag file of one's own (scripts/check-installed.sh).
check "the installed package works at once (checks above)" sh scripts/check-installed.sh /usr
if cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  check "cmake --install works at once (checks above)" sh scripts/check-installed.sh "$work/prefix"
else
  cat "$work/install.log"
  fail "cmake --install $build --prefix DIR"
fi

if dpkg_as_root -r morbel >"$work/dpkg.log" 2>&1; then
  pass "dpkg -r removes the package"
else
  cat "$work/dpkg.log"
  fail "dpkg -r removes the package"
fi
check "/usr/bin/morbel is gone" test ! -e /usr/bin/morbel
check "/usr/share/morbel is gone" test ! -e /usr/share/morbel
check "the manual page is gone" test ! -e /usr/share/man/man1/morbel.1.gz

if [ "$failures" -ne 0 ]; then
  echo "package: $failures check(s) failed"
  exit 1
fi
echo "package: all checks passed"
