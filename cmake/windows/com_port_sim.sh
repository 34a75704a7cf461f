#!/bin/sh
# A Linux tessel-sim on a pseudo-terminal that the wine prefix maps to a COM
# port, for Windows programs to reach over a serial line.
# Usage: com_port_sim.sh start NATIVE_TESSEL_SIM N ARGS... --pid-file FILE
#        com_port_sim.sh stop NATIVE_TESSEL_SIM N PID_FILE
# ARGS must hold --pty-link PATH; COM N then opens the pseudo-terminal.
set -eu
: "${WINEPREFIX:?}"
action=$1 sim=$2 port=$3
shift 3
device="$WINEPREFIX/dosdevices/com$port"
case "$action" in
  start)
    "$sim" --detach "$@" >/dev/null
    link=
    previous=
    for argument in "$@"; do
      [ "$previous" = --pty-link ] && link=$argument
      previous=$argument
    done
    ln -sfn "$(readlink -f "$link")" "$device"
    ;;
  stop)
    rm -f "$device"
    "$sim" --stop "$1"
    ;;
  *)
    echo "usage: $0 start|stop NATIVE_TESSEL_SIM N ..." >&2
    exit 2
    ;;
esac
