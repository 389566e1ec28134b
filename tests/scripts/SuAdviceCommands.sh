#!/usr/bin/env bash
# Every program that the README's and install-deps.sh's `su -c '...'` advice runs resolves with the
# PATH a user's shell has on Debian (`su -c` keeps it: no /usr/sbin), so the advice never ends in
# "command not found". Nothing is run: each command's program is only looked up.
# Usage: SuAdviceCommands.sh <source folder>
set -euo pipefail
root=${1:?usage: SuAdviceCommands.sh <source folder>}
user_path=/usr/local/bin:/usr/bin:/bin
failures=0
checked=0

for file in README.md scripts/install-deps.sh; do
  # The quoted command of each `su -c '...'` in the file.
  while IFS= read -r advice; do
    # Its commands, split at && ; and |, and the program each one starts.
    while IFS= read -r command; do
      read -r program _ <<< "$command" || true
      [[ -n "$program" ]] || continue
      checked=$((checked + 1))
      if ! env -i PATH="$user_path" bash -c 'command -v "$1"' _ "$program" > /dev/null; then
        echo "$file: \`$program\` (in su -c '$advice') is not found with PATH=$user_path" >&2
        failures=$((failures + 1))
      fi
    done < <(sed -e 's/&&/\n/g' -e 's/[;|]/\n/g' <<< "$advice")
  done < <(grep -o "su -c '[^']*'" "$root/$file" | sed -e "s/^su -c '//" -e "s/'\$//")
done

if ((checked == 0)); then
  echo "no su -c advice found in README.md or scripts/install-deps.sh" >&2
  exit 1
fi
exit $((failures > 0))
