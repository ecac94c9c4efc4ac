#!/bin/sh
# Runs one fuzz target for MORBEL_FUZZ_SECONDS (default 30) from a copy of its seed corpus (the
# committed seeds stay as they are); a crash, a sanitizer report, a failed check or a hang over
# 10 s fails, and the input that did it is shown.
#   fuzz_test.sh TARGET SEEDS WORK
set -eu
target=$1 seeds=$2 work=$3
seconds=${MORBEL_FUZZ_SECONDS:-30}

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
[ -d "$seeds" ] || seeds="$work/corpus"
if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
     -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" \
     >"$work/log" 2>&1; then
  echo "$(basename "$target"): $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs in $seconds s"
  exit 0
fi
tail -n 60 "$work/log"
for artifact in "$work"/artifacts/*; do
  [ -e "$artifact" ] || continue
  echo "input $artifact:"
  od -A x -t x1z "$artifact" | head -n 20
done
echo "$(basename "$target") failed (log: $work/log)"
exit 1
