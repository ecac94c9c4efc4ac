#!/bin/sh
# Installs what the tests need (scripts/setup.sh), builds the Linux program with warnings as
# errors and runs every test suite through ctest: the unit tests, the black-box and terminal
# tests of the binary, faults and hostile input, static analysis, the Debian package, and the
# suites that build another form of the program first: MORBEL.COM in DOSBox (build/dos), the
# sanitizer build (build/asan) and the fuzz targets (build/fuzz). MORBEL_JOBS (default: one for
# each processor) jobs run at once; MORBEL_FUZZ_SECONDS (default 30) is each fuzz target's time.
set -eu
cd "$(dirname "$0")/.."

sh scripts/setup.sh test
MORBEL_JOBS=${MORBEL_JOBS:-$(nproc)}
export MORBEL_JOBS
cmake --preset default
cmake --build --preset default --parallel "$MORBEL_JOBS"
ctest --preset default --parallel "$MORBEL_JOBS"
