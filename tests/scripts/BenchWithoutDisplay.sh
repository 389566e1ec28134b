#!/usr/bin/env bash
# A bench program that works on an X display, started without one, says so and ends with status 1:
# no uncaught error, no abort, no run on nothing.
# Usage: BenchWithoutDisplay.sh <bench program>...
set -uo pipefail
failures=0
for program in "$@"; do
  name=$(basename "$program")
  output=$(env -u DISPLAY timeout 30 "$program" 2>&1)
  status=$?
  if ((status != 1)) || ! grep -q "no X display" <<<"$output" || grep -qi "terminate called" <<<"$output"; then
    echo "$name without DISPLAY: status $status, output: ${output:0:300}" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
