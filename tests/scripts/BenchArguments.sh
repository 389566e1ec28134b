#!/usr/bin/env bash
# Every bench program answers --help with its usage and refuses an argument it does not know,
# without starting any work (no run is started on a typo or on a request for help).
# Usage: BenchArguments.sh <bench program>...
set -uo pipefail
failures=0
for program in "$@"; do
  name=$(basename "$program")
  output=$(timeout 30 "$program" --help 2>&1)
  status=$?
  if ((status != 0)) || [[ -z "$output" ]]; then
    echo "$name --help: status $status, output: ${output:0:200}" >&2
    failures=$((failures + 1))
  fi
  output=$(timeout 30 "$program" --no-such-option 2>&1)
  status=$?
  # 124 is timeout's: the program started working instead of refusing.
  if ((status == 0 || status == 124)); then
    echo "$name --no-such-option: status $status, output: ${output:0:200}" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
