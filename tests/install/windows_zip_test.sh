#!/usr/bin/env bash
# The zip `make package-windows` builds, from the programs already built:
# it holds the two programs, the README and the licence in one folder, and
# nothing else; the programs import nothing but Windows' own libraries and
# run from there.
# Usage: windows_zip_test.sh BUILD VERSION WINE_RUN
set -euo pipefail
build=$1
version=$2
wine_run=$3
# shellcheck source=package_in_scratch.sh
. "$(dirname "$0")/package_in_scratch.sh"
zip=$(ls "$scratch"/package/*.zip)
mkdir "$scratch/root"
(cd "$scratch/root" && cmake -E tar xf "$zip")
folder=tessel-$version-windows-x64
root=$scratch/root/$folder

fail=0
held=$(cd "$scratch/root" && find . -type f | sort)
expected=$(printf "./$folder/%s\n" LICENSE README.md tessel-sim.exe tessel.exe | sort)
[ "$held" = "$expected" ] || { printf 'the zip holds\n%s\ninstead of\n%s\n' "$held" "$expected"; fail=1; }
grep -q "all rights reserved by the Tessel SRB developers" "$root/LICENSE" 2>/dev/null ||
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
