#!/bin/sh
# The manual page renders without warnings, in groff and in man.
set -eu
cd "$(dirname "$0")/../.."
failures=0
renders_cleanly() {
  what=$1
  shift
  if warnings=$("$@" 2>&1 >/dev/null) && [ -z "$warnings" ]; then
    echo "ok   - $what renders docs/morbel.1 without warnings"
  else
    printf '%s\n' "$warnings"
    echo "FAIL - $what renders docs/morbel.1 without warnings"
    failures=$((failures + 1))
  fi
}
renders_cleanly "groff -man -ww" groff -man -ww -z docs/morbel.1
renders_cleanly "man --warnings -l" env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l docs/morbel.1
[ "$failures" -eq 0 ]
