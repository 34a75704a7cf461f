#!/usr/bin/env bash
# The zip `make package-windows` builds, from the programs already built:
# it holds the two programs, the README and the licence in one folder; the
# programs import nothing but Windows' own libraries and run from there.
# Usage: windows_zip_test.sh BUILD VERSION WINE_RUN
set -euo pipefail
build=$1
version=$2
wine_run=$3
. "$(dirname "$0")/package_in_scratch.sh"
zip=$(ls "$scratch"/package/*.zip)
mkdir "$scratch/root"
(cd "$scratch/root" && cmake -E tar xf "$zip")
root="$scratch/root/tessel-$version-windows-x64"

fail=0
for file in tessel.exe tessel-sim.exe README.md LICENSE; do
  [ -f "$root/$file" ] || { echo "missing: $file"; fail=1; }
done
extra=$(cd "$scratch/root" && find . -type f | grep -v -x -e "./tessel-$version-windows-x64/tessel.exe" \
  -e "./tessel-$version-windows-x64/tessel-sim.exe" -e "./tessel-$version-windows-x64/README.md" \
  -e "./tessel-$version-windows-x64/LICENSE" || true)
[ -z "$extra" ] || { echo "unexpected in the zip: $extra"; fail=1; }
[ ! -f "$root/LICENSE" ] || grep -q "all rights reserved by the Tessel SRB developers" "$root/LICENSE" ||
  { echo "the licence lacks its wording"; fail=1; }

# Libraries every Windows has; anything else would have to ship beside the
# programs.
system='^(kernel32|user32|advapi32|shell32|ole32|oleaut32|ws2_32|msvcrt|ucrtbase|api-ms-win-.*|bcrypt|shlwapi|iphlpapi)\.dll$'
for program in tessel.exe tessel-sim.exe; do
  [ -f "$root/$program" ] || continue
  while read -r dll; do
    lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
    [[ $lower =~ $system ]] || { echo "$program needs $dll"; fail=1; }
  done < <(x86_64-w64-mingw32-objdump -p "$root/$program" | sed -n 's/^\s*DLL Name: //p')
  out=$("$wine_run" "$root/$program" --version | tr -d '\r')
  expected="${program%.exe} $version"
  [ "$out" = "$expected" ] || { echo "$program --version: '$out'"; fail=1; }
done
exit $fail
