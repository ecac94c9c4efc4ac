#!/bin/sh
# Runs the fault suites (ctest -L faults, in the default build) RUNS times, 20 unless told,
# while stress-ng keeps every processor busy, and says how many runs passed. A fault test paces
# the run it provokes itself, so a loaded machine must never fail it. Each run's log is
# build/soak/RUN.log.
#   scripts/soak-faults.sh [RUNS]
set -eu
cd "$(dirname "$0")/.."
runs=${1:-20}

sh scripts/setup.sh soak
cmake --preset default >/dev/null
cmake --build --preset default --parallel "${MORBEL_JOBS:-$(nproc)}" >/dev/null
mkdir -p build/soak

stress-ng --cpu "$(nproc)" --timeout 6h --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM

passed=0
failed=0
run=0
while [ "$run" -lt "$runs" ]; do
  run=$((run + 1))
  if ctest --preset default -L faults >"build/soak/$run.log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "run $run failed: build/soak/$run.log"
  fi
done
echo "soak: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
