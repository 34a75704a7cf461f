#!/usr/bin/env bash
# `make run` on a machine without a display gives its advice and ends well.
set -euo pipefail
run=$1
build=$2
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$run" "$build" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  echo "exit status $status, expected 0: $out"
  exit 1
fi
grep -q 'no display is available' <<<"$out" || { echo "no advice: $out"; exit 1; }
grep -q -- '--connect tcp:127.0.0.1:3999 info' <<<"$out" || { echo "no command-line way: $out"; exit 1; }
