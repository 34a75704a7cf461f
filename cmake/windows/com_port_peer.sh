#!/bin/sh
# A wine COM port for the tests of the Windows serial port: the prefix maps
# comN onto the pseudo-terminal of a native peer (tessel-pty-peer), whose
# control port the tests find in DIR/control.
# Usage: com_port_peer.sh start comN DIR PEER | stop comN DIR
set -eu
: "${WINEPREFIX:?}"
action=$1 com=$2 dir=$3
case $action in
  start)
    rm -rf "$dir"
    mkdir -p "$dir"
    "$4" "$dir/line" "$dir/control" </dev/null >"$dir/peer.log" 2>&1 &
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
    ln -sfn "$(readlink -f "$dir/line")" "$WINEPREFIX/dosdevices/$com"
    ;;
  stop)
    rm -f "$WINEPREFIX/dosdevices/$com"
    [ ! -f "$dir/pid" ] || kill "$(cat "$dir/pid")" 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 start comN DIR PEER | stop comN DIR" >&2
    exit 2
    ;;
esac
