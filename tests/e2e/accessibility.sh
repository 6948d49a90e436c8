#!/usr/bin/env bash
# Starts the real binary under Xvfb with a private D-Bus session and accessibility bus, and
# reads its accessibility tree as a screen reader would.
set -euo pipefail
binary=$1
source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/accessibilitybus.sh"
script=$(dirname "$0")/accessibility.py
export LANG=C.UTF-8
unset QT_QPA_PLATFORM
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"

if ! find_accessibility_bus; then
    echo "no accessibility bus here (at-spi2-core, dbus, python3-pyatspi, xdotool): skipped"
    exit 77
fi

start_xserver 1280x1024x24
dbus-run-session -- bash -c '
    "$1" --launch-immediately & bus=$!
    sleep 0.5
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$2" & app=$!
    # Stopped by TERM the bus launcher ends its bus daemon too; its children go first anyway.
    trap "kill $app 2>/dev/null; pkill -TERM -P $bus 2>/dev/null; kill $bus 2>/dev/null; wait $app $bus 2>/dev/null || true" EXIT
    "$4" "$3"
' _ "$atspi_launcher" "$binary" "$script" "$atspi_python"
