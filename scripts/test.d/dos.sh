#!/bin/sh
# The DOS program: builds MORBEL.COM and the test tools with the machine's own g++, then runs the
# end-to-end cases in DOSBox, each compared with the Linux build in build/ on the same inputs.
# Run from the repository's root after the Linux build; the build folder can be chosen with
# MORBEL_DOS_BUILD (default build-dos), the Linux binary with MORBEL_BINARY (default build/morbel).
set -eu
cd "$(dirname "$0")/../.."

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  dosbox cmake make g++ binutils util-linux python3 >/dev/null

build=${MORBEL_DOS_BUILD:-build-dos}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S dos -B "$build" -DMORBEL_WERROR=ON && cmake --build "$build" -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log"
  echo "dos: the build of MORBEL.COM failed"
  exit 1
fi
echo "MORBEL.COM: $(wc -c <"$build/MORBEL.COM") bytes"

/usr/bin/python3 tests/dos/run_dos_tests.py --dos-build "$build" --linux "${MORBEL_BINARY:-build/morbel}"
