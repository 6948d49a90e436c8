#!/usr/bin/env bash
# Starts the real binary on a 1920 x 1200 X server with every kind of scale factor the
# environment may give: each one either opens a window that lies within the screen, or ends at
# once with exit code 1 and one line on standard error that names the setting.
set -euo pipefail
source "$(dirname "$0")/xserver.sh"
binary=$1
export LANG=C.UTF-8
unset QT_QPA_PLATFORM
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"
command -v Xvfb >/dev/null || { echo "skipped: needs Xvfb"; exit 77; }

start_xserver 1920x1200x24
bash -c '
    binary=$1
    err=$(mktemp); trap "rm -f $err" EXIT
    failed=0 passed=0
    # factor, then what it gives: a window, or a line and exit 1
    while read -r factor expect; do
        # An X server busy with the last program may turn a connection away: that is the
        # server of this test speaking, not the program, which is started again.
        for attempt in 1 2 3; do
            QT_SCALE_FACTOR=$factor "$binary" 2>"$err" & app=$!
            got= geometry=
            for _ in $(seq 1 100); do
                if ! kill -0 $app 2>/dev/null; then got=exit; break; fi
                geometry=$(xwininfo -root -tree 2>/dev/null | grep "平行と合同の利用　by Orsath" \
                    | grep -oE "[0-9]+x[0-9]+[+-][0-9]+[+-][0-9]+" | head -1 || true)
                if [ -n "$geometry" ]; then got=window; break; fi
                sleep 0.1
            done
            [ "$got" = exit ] && grep -q "could not connect to display" "$err" || break
            wait $app 2>/dev/null || true
            sleep 0.5
        done
        result=
        if [ "$got" = window ]; then
            kill $app; wait $app 2>/dev/null || true
            read -r w h x y <<<"$(echo "$geometry" | tr "x+" "  ")"
            if [ "$expect" != window ]; then result="a window $geometry, not a refusal"
            elif [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt 1920 ] \
                || [ $((y + h)) -gt 1200 ]; then result="window $geometry beyond the screen"
            fi
        elif [ "$got" = exit ]; then
            status=0; wait $app || status=$?
            lines=$(grep -c . "$err" || true)
            if [ "$expect" != line ]; then result="ended ($status) without a window: $(cat "$err")"
            elif [ $status -ne 1 ]; then result="exit code $status"
            elif [ "$lines" -ne 1 ] || ! grep -q "QT_SCALE_FACTOR\|scale" "$err"; then
                result="not one line about the scale: $(cat "$err")"
            fi
        else
            kill $app 2>/dev/null || true; wait $app 2>/dev/null || true
            result="neither a window nor an end within 10 s"
        fi
        if [ -n "$result" ]; then
            echo "FAIL QT_SCALE_FACTOR=\"$factor\": $result"; failed=$((failed + 1))
        else
            echo "ok   QT_SCALE_FACTOR=\"$factor\": $got"; passed=$((passed + 1))
        fi
    done <<TABLE
0 line
-0 line
-1.5 line
nan line
inf line
-inf line
1e-300 line
0.1 line
100 line
1e308 line
text window
0.5 window
1 window
1.5 window
3 window
10 window
TABLE
    echo "$passed passed, $failed failed"
    [ $failed -eq 0 ]
' _ "$binary"
