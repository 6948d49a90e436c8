#!/usr/bin/env bash
# Starts the real binary twice on Xvfb, each time with a private D-Bus session and
# accessibility bus: at a scale of 1 on a 960 × 600 screen, where the bus is told the real
# places, and under QT_SCALE_FACTOR=2 on a 1920 × 1200 screen, where the window is the same
# one at twice the pixels. Every object the bus reports must then lie at twice its place.
set -euo pipefail
source "$(dirname "$0")/xserver.sh"
source "$(dirname "$0")/accessibilitybus.sh"
binary=$1
script=$(dirname "$0")/accessible_extents.py
export LANG=C.UTF-8
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"
if ! find_accessibility_bus; then
    echo "no accessibility bus here (at-spi2-core, dbus, python3-pyatspi, xdotool): skipped"
    exit 77
fi
reference=$(mktemp)
at_exit "rm -f '$reference'"

# SCREEN SCALE ARGUMENTS...: the lesson on its own X server and bus, read by the script.
read_tree() {
    local screen=$1 scale=$2
    shift 2
    start_xserver "$screen"
    QT_SCALE_FACTOR=$scale dbus-run-session -- bash -c '
        "$1" --launch-immediately & bus=$!
        sleep 0.5
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$2" & app=$!
        trap "kill $app 2>/dev/null; pkill -TERM -P $bus 2>/dev/null; kill $bus 2>/dev/null; wait $app $bus 2>/dev/null || true" EXIT
        geometry=
        for _ in $(seq 1 100); do
            geometry=$(xwininfo -root -tree 2>/dev/null | grep "平行と合同の利用　by Orsath" \
                | grep -oE "[0-9]+x[0-9]+\+[0-9]+\+[0-9]+" | head -1 || true)
            [ -n "$geometry" ] && break
            sleep 0.1
        done
        [ -n "$geometry" ] || { echo "no window mapped" >&2; exit 1; }
        # Away from the corner of the screen, at an odd number of screen pixels: the
        # place of the window itself has to be mapped as well.
        xdotool search --name "平行と合同の利用　by Orsath" windowmove --sync %@ 37 23 >/dev/null
        sleep 0.5
        geometry=$(xwininfo -root -tree | grep "平行と合同の利用　by Orsath" \
            | grep -oE "[0-9]+x[0-9]+\+[0-9]+\+[0-9]+" | head -1)
        read -r w h x y <<<"$(echo "$geometry" | tr "x+" "  ")"
        [ "$x $y" = "37 23" ] || { echo "the window did not move: $geometry" >&2; exit 1; }
        shift 3
        "$python" "$script" "$x" "$y" "$w" "$h" "$@"
    ' _ "$atspi_launcher" "$binary" "$script" "$@"
}

python=$atspi_python
export python script
read_tree 960x600x24 1 dump "$reference"
read_tree 1920x1200x24 2 compare "$reference" 2
