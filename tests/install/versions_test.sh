#!/usr/bin/env bash
# --version of the three programs: the name and the release, and status 0.
set -euo pipefail
version=$1
shift
fail=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for program in "$@"; do
  name=$(basename "$program")
  # The window program needs no display to say its version.
  # Qt may remark on the environment on stderr; the version is on stdout.
  if ! out=$(QT_QPA_PLATFORM=offscreen "$program" --version 2>"$errors"); then
    echo "$name --version failed: $out $(cat "$errors")"
    fail=1
  elif [ "$out" != "$name $version" ]; then
    echo "$name --version printed '$out', expected '$name $version'"
    fail=1
  fi
done
exit $fail
