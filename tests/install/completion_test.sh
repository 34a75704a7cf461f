#!/usr/bin/env bash
# The completion offers what the program has, at every level.
set -uo pipefail
source "$1"
tessel=$2
fail=0

# Completes the line as bash does with the cursor at its end.
complete_line() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _tessel
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

expect() {
  local line=$1 expected=$2 got
  got=$(complete_line "$line")
  if [ "$got" != "$expected" ]; then
    echo "'$line': got '$got', expected '$expected'"
    fail=1
  fi
}

expect "$tessel in" "info "
expect "$tessel --json ar" "articles "
expect "$tessel --connect tcp:127.0.0.1:3999 articles r" "read "
expect "$tessel articles read --f" "--from "
expect "$tessel --con" "--connect "
expect "$tessel cmd --lo" "--lossy "
expect "$tessel --connect " ""
expect "$tessel --repeat-count 3 par" "params "
all=$(complete_line "$tessel ")
for command in batch ports info cmd describe call articles params comms; do
  grep -qw "$command" <<<"$all" || { echo "'$command' not offered: $all"; fail=1; }
done
exit $fail
