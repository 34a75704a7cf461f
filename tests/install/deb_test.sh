#!/usr/bin/env bash
# The .deb `make package` builds, from the programs already built: unpacked
# into a scratch root, its programs run from there and everything it
# installs is in place.
set -euo pipefail
build=$1
version=$2
# shellcheck source=package_in_scratch.sh
. "$(dirname "$0")/package_in_scratch.sh"
deb=$(ls "$scratch"/package/*.deb)
dpkg-deb -x "$deb" "$scratch/root"

fail=0
for program in tessel tessel-sim; do
  out=$("$scratch/root/usr/bin/$program" --version)
  [ "$out" = "$program $version" ] || { echo "$program --version: '$out'"; fail=1; }
done
for file in usr/bin/tessel-config \
  usr/share/applications/tessel-config.desktop \
  usr/share/icons/hicolor/scalable/apps/tessel-config.svg \
  usr/share/bash-completion/completions/tessel \
  usr/share/man/man1/tessel.1.gz usr/share/man/man1/tessel-sim.1.gz \
  usr/share/man/man1/tessel-config.1.gz; do
  [ -f "$scratch/root/$file" ] || { echo "missing: $file"; fail=1; }
done
zcat "$scratch/root/usr/share/man/man1/tessel.1.gz" | grep -q 'Exit status' ||
  { echo "the man page of tessel lacks its help"; fail=1; }
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6; do
  grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends"; fail=1; }
done
exit $fail
