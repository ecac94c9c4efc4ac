#!/bin/sh
# Installs what the tests need (Debian packages), builds with warnings as errors and runs every
# test: every further suite in scripts/test.d (each installs what it needs itself, and may use the
# build in build/), then the unit tests, the black-box tests of the binary and the terminal tests.
set -eu
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  cmake make g++ binutils libgtest-dev libgmock-dev python3 python3-pyte faketime util-linux >/dev/null

cmake -S . -B build -DMORBEL_WERROR=ON
cmake --build build -j "$(nproc)"

for suite in scripts/test.d/*.sh; do
  [ -e "$suite" ] || continue
  echo "== $suite"
  sh "$suite"
done

# The main suite last, so that its summary closes the output.
ctest --test-dir build --output-on-failure -j "$(nproc)"
