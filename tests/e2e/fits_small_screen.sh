#!/usr/bin/env bash
# Starts the real binary on an 800 x 600 X server, as on a small projector, and checks through
# the accessibility tree that every button, check box and option button is on the screen.
set -euo pipefail
binary=$1
source "$(dirname "$0")/xserver.sh"
here=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8
unset QT_QPA_PLATFORM   # the real X server, not the offscreen platform
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
if ! command -v dbus-run-session >/dev/null \
    || [ ! -x "$launcher" ] || ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: needs dbus-run-session, at-spi2-core and python3-pyatspi"
    exit 77
fi

start_xserver 800x600x24
dbus-run-session -- bash -c '
    "$3" --launch-immediately >/dev/null 2>&1 & bus=$!
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" & app=$!
    trap "kill $app $bus 2>/dev/null; wait $app $bus 2>/dev/null || true" EXIT
    sleep 0.5
    xwininfo -root -tree | grep "平行と合同の利用" || true
    "$4" "$2/fits_small_screen.py" 800 600
' _ "$binary" "$here" "$launcher" "$python"
