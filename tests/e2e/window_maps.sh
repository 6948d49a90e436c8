#!/usr/bin/env bash
# Starts the real binary on a real X server and checks that its window maps with the lesson's
# caption at the lesson's size.
set -euo pipefail
binary=$1
source "$(dirname "$0")/xserver.sh"
export LANG=C.UTF-8
unset QT_QPA_PLATFORM   # the real X server, not the offscreen platform
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"

start_xserver 1280x1024x24
"$binary" & app=$!
at_exit "stop_process $app"
for _ in $(seq 1 100); do
    line=$(xwininfo -root -tree 2>/dev/null | grep "平行と合同の利用　by Orsath" || true)
    if [ -n "$line" ]; then
        echo "$line"
        if echo "$line" | grep -q " 1024x687+"; then
            kill -0 $app   # still running
            echo "1 passed, 0 failed"
            exit 0
        fi
        echo "window has the wrong size" >&2
        exit 1
    fi
    sleep 0.1
done
echo "no window with the lesson caption mapped" >&2
exit 1
