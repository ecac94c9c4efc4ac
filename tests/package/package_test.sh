#!/bin/sh
# The Debian package, made as the README says and checked without touching the machine:
# dpkg-buildpackage builds it from a copy of the sources in a scratch directory (it writes its
# files beside the source tree), lintian finds no error and no warning, dpkg installs it into a
# throwaway root of its own (--root: a dpkg database of its own, nothing of the machine's), the
# installed program adds a tagline to a scratch copy of the installed sample, the installed
# package and a cmake --install of BUILD work at once from an empty directory
# (scripts/check-installed.sh), and dpkg removes the package from that root again.
#   package_test.sh BUILD
set -eu
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
source=$(pwd)

failures=0
pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
check() { what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
give_up() { fail "$1"; echo "package: $failures check(s) failed"; exit 1; }
shows_log() { cat "$1"; give_up "$2"; }

work=$(mktemp -d /tmp/morbel-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# ---- Built as the README says ---------------------------------------------------------------
# The sources as a fresh clone has them: without the build folder, the version control's data
# and what an earlier package build left in the tree.
tree="$work/src/morbel-1.30"
mkdir -p "$tree"
tar -C "$source" --exclude=./build --exclude=./.git --exclude='./obj-*' \
    --exclude=./debian/.debhelper --exclude=./debian/morbel --exclude=./debian/tmp \
    --exclude=./debian/files --exclude='./debian/*.substvars' \
    --exclude=./debian/debhelper-build-stamp -cf - . |
  tar -C "$tree" -xf -
if (cd "$tree" && DEB_BUILD_OPTIONS="parallel=${MORBEL_JOBS:-$(nproc)}" \
      dpkg-buildpackage -b -us -uc) >"$work/build.log" 2>&1; then
  pass "dpkg-buildpackage -b -us -uc builds the package"
else
  shows_log "$work/build.log" "dpkg-buildpackage -b -us -uc builds the package"
fi
set -- "$work"/src/morbel_1.30_*.deb
[ -f "$1" ] || shows_log "$work/build.log" "dpkg-buildpackage makes morbel_1.30_<arch>.deb"
deb=$1
changes=$(echo "$work"/src/morbel_1.30_*.changes)
check "the package build builds no test (MORBEL_TESTS=OFF)" \
  test -z "$(find "$tree" -name 'morbel_unit_tests' -o -name CTestTestfile.cmake)"
# lintian warns on stderr that it runs as root; its findings go to stdout.
if lintian --fail-on error,warning "$changes" >"$work/lintian.log" 2>"$work/lintian.err"; then
  pass "lintian finds no error and no warning in $(basename "$changes")"
else
  cat "$work/lintian.log" "$work/lintian.err"
  fail "lintian finds no error and no warning in $(basename "$changes")"
fi

field() { dpkg-deb -f "$deb" "$1"; }
# A program linked dynamically depends on the C library, as its symbols ask (dpkg-shlibdeps).
depends_as_linked() { field Depends | grep -q '^libc6 (>= [0-9.]*)'; }
has_long_description() { [ "$(field Description | wc -l)" -ge 3 ]; }
check "control: Package morbel, Version 1.30" test "$(field Package) $(field Version)" = "morbel 1.30"
check "control: Section utils, Priority optional" test "$(field Section) $(field Priority)" = "utils optional"
check "control: Maintainer" test "$(field Maintainer)" = "morbel developers <dev@morbel.invalid>"
check "control: Depends on the C library" depends_as_linked
check "control: a summary and a long description" has_long_description
# Every hardening feature of dpkg-buildflags reached the program.
dpkg-deb -x "$deb" "$work/unpacked"
readelf -d -l -s --wide "$work/unpacked/usr/bin/morbel" >"$work/elf" 2>/dev/null
check "the program is a position-independent executable" grep -q 'Flags: .*PIE' "$work/elf"
check "its relocations are read-only after the start (relro, bindnow)" \
  sh -c "grep -q GNU_RELRO '$work/elf' && grep -q BIND_NOW '$work/elf'"
check "it is built with the stack protector and the fortified functions" \
  sh -c "grep -q __stack_chk_fail '$work/elf' && grep -q '__[a-z]*_chk' '$work/elf'"

# ---- Installed into a root of its own -------------------------------------------------------
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers" \
         "$root/var/log"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# The root's database has none of the machine's packages, the C library among them; its log is
# its own too (dpkg logs to the machine's /var/log/dpkg.log even with --root). A machine
# that leaves manual pages and documents out of packages (path-exclude) still gets these, so
# that what follows checks the package, not the machine's settings.
in_root() {
  dpkg --root="$root" --log="$root/var/log/dpkg.log" --force-not-root --force-depends "$@"
}
if in_root --path-include='/usr/share/man/man1/morbel.1*' --path-include='/usr/share/doc/morbel/*' \
     -i "$deb" >"$work/dpkg.log" 2>&1; then
  pass "dpkg --root installs the package"
else
  shows_log "$work/dpkg.log" "dpkg --root installs the package"
fi

in_root -L morbel >"$work/files"
for path in /usr/bin/morbel /usr/share/man/man1/morbel.1.gz /usr/share/doc/morbel/copyright \
            /usr/share/doc/morbel/README.md /usr/share/doc/morbel/examples/MORBEL.TAG \
            /usr/share/doc/morbel/examples/taglines.txt /usr/share/doc/morbel/examples/MSGTMP \
            /usr/share/doc/morbel/examples/msginf /usr/share/morbel/MORBEL.TAG; do
  check "dpkg -L morbel lists $path" grep -qx "$path" "$work/files"
done
page="$root/usr/share/man/man1/morbel.1.gz"
check "man -w morbel finds the installed page" \
  test "$(MANPATH="$root/usr/share/man" man -w morbel 2>/dev/null)" = "$page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
  warnings="man failed: $warnings"
check "man --warnings renders the installed page without warnings" test -z "$warnings"

# The installed program on a scratch copy of the installed sample, with no MORBEL_DRIVE_
# variable (C: is /) and no terminal (its screen is then standard error).
examples="$root/usr/share/doc/morbel/examples"
scratch="$work/scratch"
mkdir "$scratch"
for name in MORBEL.TAG MSGTMP msginf; do cp "$examples/$name" "$scratch/"; done
status=0
(cd "$scratch" && setsid -w env -i PATH=/usr/bin:/bin LANG=C.UTF-8 "$root/usr/bin/morbel" \
   </dev/null >"$work/stdout" 2>"$work/screen") || status=$?
check "the installed morbel ends with status 0 (got $status)" test "$status" = 0
check "it writes nothing to standard output" test ! -s "$work/stdout"
check "its screen shows: Adding a tagline to C:\\...\\MSGTMP file" \
  grep -q 'Adding a tagline to C:\\TMP\\.*\\MSGTMP file' "$work/screen"
size=$(stat -c %s "$examples/MSGTMP")
check "MSGTMP keeps its text" cmp -s -n "$size" "$examples/MSGTMP" "$scratch/MSGTMP"
last=$(tail -n 1 "$scratch/MSGTMP" | tr -d '\r')
is_tagline() { case $1 in "MorBEL 1.30 - "?*) true ;; *) false ;; esac; }
check "MSGTMP's new last line starts with 'MorBEL 1.30 - ': $last" is_tagline "$last"

# ---- First runs of the installed package and of cmake --install ------------------------------
# From an empty directory with a clean HOME the sample tag file in share/morbel is found, and
# the README's two commands give a tag file of one's own (scripts/check-installed.sh).
check "the installed package works at once (checks above)" sh scripts/check-installed.sh "$root/usr"
if cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  check "cmake --install works at once (checks above)" sh scripts/check-installed.sh "$work/prefix"
else
  cat "$work/install.log"
  fail "cmake --install $build --prefix DIR"
fi

if in_root -r morbel >"$work/dpkg.log" 2>&1; then
  pass "dpkg --root -r removes the package"
else
  cat "$work/dpkg.log"
  fail "dpkg --root -r removes the package"
fi
check "usr/bin/morbel is gone" test ! -e "$root/usr/bin/morbel"
check "usr/share/morbel is gone" test ! -e "$root/usr/share/morbel"
check "the manual page is gone" test ! -e "$page"

if [ "$failures" -ne 0 ]; then
  echo "package: $failures check(s) failed"
  exit 1
fi
echo "package: all checks passed"
