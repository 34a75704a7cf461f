#!/bin/sh
# tessel.exe reads the identity of the Linux simulator through a wine COM
# port that the prefix maps onto the simulator's pseudo-terminal.
# Usage: serial_end_to_end.sh NATIVE_TESSEL_SIM WINE_RUN TESSEL_EXE SCRATCH
set -eu
sim=$1 wine_run=$2 tessel=$3 scratch=$4
: "${WINEPREFIX:?}"
rm -rf "$scratch"
mkdir -p "$scratch"
"$sim" --no-tcp --pty-link "$scratch/serial" --detach --pid-file "$scratch/pid" >/dev/null
trap '"$sim" --stop "$scratch/pid"; rm -f "$WINEPREFIX/dosdevices/com9"' EXIT
ln -sfn "$(readlink -f "$scratch/serial")" "$WINEPREFIX/dosdevices/com9"
out=$("$wine_run" "$tessel" --connect serial:COM9 info)
echo "$out"
echo "$out" | grep -q "DeviceName: TK-81 R"
