# shellcheck shell=bash
# Sourced by the package tests: builds the package of the build folder $build
# with its CPack configuration into "$scratch/package", in a scratch folder removed
# on exit; prints CPack's log and fails when that goes wrong.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cpack --config "${build:?}/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  exit 1
fi
