#!/bin/sh
# Installs what the build needs (scripts/setup.sh build), builds the program in build/ and runs
# the main job on a scratch copy of the bundled sample: a tagline is added to MSGTMP.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

sh scripts/setup.sh build
cmake --preset default >/dev/null
cmake --build --preset default --target morbel --parallel "$(nproc)"

scratch=$(mktemp -d)
cp examples/MORBEL.TAG examples/MSGTMP examples/msginf "$scratch"/
echo "Scratch copy of the sample: $scratch (drive C:)"
(cd "$scratch" && MORBEL_DRIVE_C="$scratch" "$root/build/morbel")
echo
echo "The message file now ends with:"
tail -n 3 "$scratch/MSGTMP" | tr -d '\r'
