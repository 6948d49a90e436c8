#!/usr/bin/env bash
# The real print test: the real binary under Xvfb, printing through a private CUPS scheduler
# that the test starts and stops itself, as it should go and with each fault (print_cups.py).
# The cups-pdf backend needs a scheduler running as root: as another user the test is skipped.
set -euo pipefail
binary=$1
source "$(dirname "$0")/xserver.sh"
pagecheck=$2
screenprobe=$3
here=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8
unset QT_QPA_PLATFORM
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the print test starts its own scheduler, which must run as root"
    exit 77
fi
for tool in /usr/sbin/cupsd lpadmin lpstat cupsreject cupsdisable ipptool xdotool pdfinfo pdftoppm \
    Xvfb xauth dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (script/setup installs it)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null \
    || { echo "missing python3-pyatspi (script/setup installs it)" >&2; exit 1; }

# One run of the cases, each from a scheduler of its own in a fresh folder.
# LESSON_KEEP_LOG=file keeps the scheduler's log, for a look after a failure.
run_cases() {
    local work
    work=$(mktemp -d)
    at_exit "rm -rf '$work'"
    local status=0
    dbus-run-session -- /usr/bin/python3 "$here/print_cups.py" "$binary" "$pagecheck" \
        "$screenprobe" "$work" || status=$?
    [ -z "${LESSON_KEEP_LOG:-}" ] || cp "$work/log/error_log" "$LESSON_KEEP_LOG" 2>/dev/null || true
    if [ $status -ne 0 ]; then
        echo "-- the scheduler's log of the failed run, its last lines:"
        tail -n 80 "$work/log/error_log" 2>/dev/null || echo "(no log)"
    fi
    rm -rf "$work"
    return $status
}

start_xserver 1280x1024x24
# The cases talk to a real scheduler, its filters and backends, the accessibility bus and the X
# server at once: on a loaded machine one of them may stumble where the lesson did nothing
# wrong. A failed run is shown whole, with the scheduler's log, then the cases run once more
# from the start; they pass only if that run passes too. LESSON_E2E_ONCE=1 runs them once.
status=0
run_cases || status=$?
if [ $status -ne 0 ] && [ -z "${LESSON_E2E_ONCE:-}" ]; then
    echo "-- the print cases failed once (above); once more from the start"
    status=0
    run_cases || status=$?
fi
exit $status
