#!/usr/bin/env bash
# --version of the three programs: the name and the release, and status 0.
set -euo pipefail
version=$1
shift
fail=0
for program in "$@"; do
  name=$(basename "$program")
  # The window program needs no display to say its version.
  if ! out=$(QT_QPA_PLATFORM=offscreen "$program" --version 2>&1); then
    echo "$name --version failed: $out"
    fail=1
  elif [ "$out" != "$name $version" ]; then
    echo "$name --version printed '$out', expected '$name $version'"
    fail=1
  fi
done
exit $fail
