#!/bin/sh
# The program under AddressSanitizer and UndefinedBehaviorSanitizer, fuzzed, and analysed:
#  1. the whole test suite (unit, black-box and terminal tests) against a build with
#     MORBEL_SANITIZE=ON; any sanitizer report fails its test;
#  2. each libFuzzer target of tests/fuzz for MORBEL_FUZZ_SECONDS (30) from its seed corpus in
#     tests/fuzz/corpus/<target>/; a crash, a sanitizer report or a failed check fails;
#  3. cppcheck and clang-tidy over the portable core (src/driver, src/support, src/tagline,
#     src/maintenance) with the checks chosen below, which must stay clean.
# Run as root on Debian from the repository root (scripts/test.sh does). MORBEL_ASAN_DIR and
# MORBEL_FUZZ_DIR name other build directories than build-asan and build-fuzz.
set -eu
cd "$(dirname "$0")/../.."

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
install() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" \
    >/dev/null
}
install_or_update() { install "$@" || { as_root apt-get update -qq && install "$@"; }; }

asan=${MORBEL_ASAN_DIR:-build-asan}
fuzz=${MORBEL_FUZZ_DIR:-build-fuzz}
seconds=${MORBEL_FUZZ_SECONDS:-30}
jobs=$(nproc)
failures=0
fail() { echo "FAIL - $1"; failures=$((failures + 1)); }
pass() { echo "ok   - $1"; }
started=$(date +%s)
step() { echo "-- $1 ($(($(date +%s) - started)) s)"; }

# The toolchain: the runtime libraries of the installed clang's own version.
install_or_update cmake make g++ libgtest-dev libgmock-dev python3 python3-pyte faketime \
  clang clang-tidy cppcheck
clang_version=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
install_or_update "libclang-rt-$clang_version-dev" "llvm-$clang_version"

# 1. The test suite under the sanitizers. A report ends the process with a failure status (no
# recovery), which fails the test that ran it; the slow cases that run once are left to the
# main build. The black-box tests start the binary with environments of their own, so the
# sanitizers' options are linked into every program of this build; verify_asan_link_order=0
# lets a preloaded library (faketime) come before the sanitizer runtime.
step "sanitizer build in $asan"
mkdir -p "$asan"
asan=$(cd "$asan" && pwd)
cat >"$asan/sanitizer_options.c" <<'OPTIONS'
const char* __asan_default_options(void) {
  return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:"
         "verify_asan_link_order=0";
}
const char* __ubsan_default_options(void) { return "halt_on_error=1:print_stacktrace=1"; }
OPTIONS
cc -c -O2 -o "$asan/sanitizer_options.o" "$asan/sanitizer_options.c"
cmake -S . -B "$asan" -DMORBEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_EXE_LINKER_FLAGS="$asan/sanitizer_options.o" >/dev/null
cmake --build "$asan" -j "$jobs" >/dev/null
step "test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
if MORBEL_SANITIZED=1 ctest --test-dir "$asan" --output-on-failure -j "$jobs" \
     >"$asan/ctest.log" 2>&1; then
  pass "test suite under the sanitizers ($(grep -o 'tests passed.*' "$asan/ctest.log" | tail -n 1))"
else
  tail -n 150 "$asan/ctest.log"
  fail "test suite under the sanitizers (log: $asan/ctest.log)"
fi

# 2. The fuzz targets, each from a copy of its seed corpus (the committed seeds stay as they are).
step "fuzz targets in $fuzz"
cmake -S tests/fuzz -B "$fuzz" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >/dev/null
cmake --build "$fuzz" -j "$jobs" >/dev/null
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  work="$fuzz/run/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  step "fuzzing $target for $seconds s"
  if "$fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
       -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" \
       >"$work/log" 2>&1; then
    pass "fuzz $target ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs)"
  else
    tail -n 60 "$work/log"
    for artifact in "$work"/artifacts/*; do
      [ -e "$artifact" ] || continue
      echo "input $artifact:"
      od -A x -t x1z "$artifact" | head -n 20
    done
    fail "fuzz $target"
  fi
done

# 3. Static analysis of the core. Left out on purpose: cppcheck's passedByValue (the text
# utilities take their strings by value, as their interface says) and its index warnings on the
# Str constructor from a zero-terminated text (the terminator ends the loop first);
# clang-tidy's easily-swappable-parameters (the interfaces are fixed) and
# non-private-member-variables (Str and the file records are plain data).
step "static analysis"
core=$(ls src/driver/*.cc src/support/*.cc src/tagline/*.cc src/maintenance/*.cc | grep -v '_test\.cc$')
# shellcheck disable=SC2086
if cppcheck --enable=warning,performance,portability --std=c++20 --language=c++ --quiet \
     --error-exitcode=1 --inline-suppr -I src \
     --suppress=passedByValue --suppress=arrayIndexOutOfBoundsCond:src/support/str.h \
     --suppress=arrayIndexThenCheck:src/support/str.h \
     --template='{file}:{line}: {severity} [{id}] {message}' $core; then
  pass "cppcheck on the core"
else
  fail "cppcheck on the core"
fi
checks='-*,bugprone-*,-bugprone-easily-swappable-parameters,cert-*,clang-analyzer-*,'
checks="${checks}performance-*,portability-*,misc-*,-misc-non-private-member-variables-in-classes,"
checks="${checks}readability-misleading-indentation,readability-suspicious-call-argument,"
checks="${checks}readability-implicit-bool-conversion"
# shellcheck disable=SC2086
if clang-tidy --quiet -checks="$checks" -warnings-as-errors='*' \
     -header-filter='src/(driver|support|tagline|maintenance)/' $core \
     -- -std=c++20 -Isrc -fno-exceptions -fno-rtti >"$fuzz/clang-tidy.log" 2>&1; then
  pass "clang-tidy on the core"
else
  grep -E 'warning:|error:' "$fuzz/clang-tidy.log" | head -n 40
  fail "clang-tidy on the core"
fi

step "done"
if [ "$failures" -ne 0 ]; then
  echo "sanitizers: $failures step(s) failed"
  exit 1
fi
