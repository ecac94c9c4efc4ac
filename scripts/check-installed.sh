#!/bin/sh
# An installed morbel, as a new user meets it: the files of the installation, the documents the
# README links to, and the first runs from an empty directory with a clean HOME, which must find
# the sample tag file in PREFIX/share/morbel; then the README's two commands that start a tag
# file of one's own in ~/.local/share/morbel, which the next run uses instead.
#
#   scripts/check-installed.sh PREFIX
#
# PREFIX is where it was installed: /usr for the Debian package, the --prefix of cmake --install.
# /usr and /usr/local are searched by default; any other prefix is named in XDG_DATA_DIRS, as its
# user would. Prints one line per check; the exit status is the number of failed checks.
set -eu
[ $# -eq 1 ] || { echo "usage: $0 PREFIX" >&2; exit 64; }
prefix=$1
program=$prefix/bin/morbel
docs=$prefix/share/doc/morbel
shared=$prefix/share/morbel/MORBEL.TAG

failures=0
pass() { echo "ok   - $1"; }
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
check() { what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

work=$(mktemp -d /tmp/morbel-installed.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/empty"

# ---- The files ----------------------------------------------------------------------------
check "$program is there" test -x "$program"
check "$shared is the sample tag file" cmp -s "$shared" "$docs/examples/MORBEL.TAG"
for link in $(grep -o '](docs/[^)#]*' "$docs/README.md" | cut -c3- | sort -u); do
  check "the README's link $link is installed" test -f "$docs/$link"
done

# ---- The first runs -----------------------------------------------------------------------
# A clean environment: no MORBEL_DRIVE_ variable (C: is /), an empty HOME, no terminal.
data_dirs=
case $prefix in /usr | /usr/local) ;; *) data_dirs=$prefix/share ;; esac
morbel() {
  (cd "$work/empty" && setsid -w env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$work/home" \
     ${data_dirs:+XDG_DATA_DIRS="$data_dirs"} "$program" "$@" >"$work/stdout" 2>"$work/screen")
}

status=0
morbel /H </dev/null || status=$?
check "morbel /H ends with status 0 (got $status)" test "$status" = 0
check "morbel /H shows the help screen" grep -q '^Syntax : MORBEL \[/F' "$work/screen"
check "morbel /H finds the tag file" test -z "$(grep 'not found' "$work/screen")"

status=0
morbel </dev/null || status=$?
check "morbel without MSGTMP ends with status 2, not found (got $status)" test "$status" = 2
check "morbel without MSGTMP misses only MSGTMP" grep -q 'Path or file not found: C:\\.*\\MSGTMP' "$work/screen"

cp "$docs/examples/MSGTMP" "$docs/examples/msginf" "$work/empty/"
status=0
morbel </dev/null || status=$?
check "morbel adds a tagline (status $status)" test "$status" = 0
last=$(tail -n 1 "$work/empty/MSGTMP" | tr -d '\r')
is_tagline() { case $1 in "MorBEL 1.30 - "?*) true ;; *) false ;; esac; }
check "MSGTMP's new last line is a tagline: $last" is_tagline "$last"

status=0
morbel /C OUT.TXT </dev/null || status=$?
check "morbel /C OUT.TXT exports the sample (status $status)" test "$status" = 0
check "OUT.TXT holds its 176 taglines" test "$(wc -l <"$work/empty/OUT.TXT" 2>/dev/null)" = 176

# ---- A tag file of one's own, in two commands (the README's) -------------------------------
printf 'My very own tagline\r\n' >"$work/empty/mine.txt"
mkdir -p "$work/home/.local/share/morbel"
cp "$shared" "$work/home/.local/share/morbel/"
status=0
printf A | morbel /A mine.txt || status=$?
check "morbel /A mine.txt ends with status 0 (got $status)" test "$status" = 0
check "the import asks about ~/.local/share/morbel/MORBEL.TAG" \
  grep -q 'Append or Overwrite C:\\.*\\HOME\\LOCAL~1\\SHARE\\MORBEL\\MORBEL.TAG' "$work/screen"
size=$(stat -c %s "$shared")
check "the tagline went into the copy in HOME" \
  test "$(stat -c %s "$work/home/.local/share/morbel/MORBEL.TAG")" = $((size + 64))
check "the installed sample is unchanged" cmp -s "$shared" "$docs/examples/MORBEL.TAG"

exit "$failures"
