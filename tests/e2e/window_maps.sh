#!/usr/bin/env bash
# Starts the real binary on a real X server and checks that its window maps with the lesson's
# caption at the lesson's size.
set -euo pipefail
binary=$1
export LANG=C.UTF-8
unset QT_QPA_PLATFORM   # the real X server, not the offscreen platform
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"

xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    "$1" & app=$!
    trap "kill $app 2>/dev/null || true" EXIT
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
' _ "$binary"
