#!/bin/sh
# Wine COM ports for the tests of the Windows serial port: the prefix maps
# PORT onto the pseudo-terminal of a native peer (tessel-pty-peer), whose
# control port the tests find in DIR/control, and NOT_SERIAL onto /dev/null,
# a device that is no serial line.
# Usage: com_port_peer.sh start PORT NOT_SERIAL DIR PEER | stop PORT NOT_SERIAL DIR
# (ports as wine names them: com5)
set -eu
: "${WINEPREFIX:?}"
action=$1 port=$2 not_serial=$3 dir=$4
case $action in
  start)
    rm -rf "$dir"
    mkdir -p "$dir"
    "$5" "$dir/line" "$dir/control" </dev/null >"$dir/peer.log" 2>&1 &
    echo $! >"$dir/pid"
    tries=0
    until [ -f "$dir/control" ]; do
      tries=$((tries + 1))
      if [ $tries -gt 100 ] || ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
        echo "the peer did not start:" >&2
        cat "$dir/peer.log" >&2
        exit 1
      fi
      sleep 0.1
    done
    ln -sfn "$(readlink -f "$dir/line")" "$WINEPREFIX/dosdevices/$port"
    ln -sfn /dev/null "$WINEPREFIX/dosdevices/$not_serial"
    ;;
  stop)
    rm -f "$WINEPREFIX/dosdevices/$port" "$WINEPREFIX/dosdevices/$not_serial"
    [ ! -f "$dir/pid" ] || kill "$(cat "$dir/pid")" 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 start PORT NOT_SERIAL DIR PEER | stop PORT NOT_SERIAL DIR" >&2
    exit 2
    ;;
esac
