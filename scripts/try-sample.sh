#!/bin/sh
# Runs the main job on a scratch copy of the bundled sample: a tagline is added to MSGTMP.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
scratch=$(mktemp -d)
cp examples/MORBEL.TAG examples/MSGTMP examples/msginf "$scratch"/
echo "Scratch copy of the sample: $scratch (drive C:)"
(cd "$scratch" && MORBEL_DRIVE_C="$scratch" "$root/build/morbel")
echo
echo "The message file now ends with:"
tail -n 3 "$scratch/MSGTMP" | tr -d '\r'
