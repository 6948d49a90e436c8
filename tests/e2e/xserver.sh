# A private X server for one test script, ended with it. Sourced by every script that needs a
# real X server (tests/e2e, tests/dist, script/bench):
#
#   source "$(dirname "$0")/xserver.sh"    # from tests/dist: "$(dirname "$0")/../e2e/xserver.sh"
#   start_xserver 1280x1024x24             # screen size and depth; sets DISPLAY and XAUTHORITY
#   "$binary" & at_exit "stop_process $!"  # ends the program with the script
#
# Xvfb chooses a free display number itself (-displayfd) and claims it with its lock file, so
# two test runs at once, or another user's X server, never meet on one number (as the first
# free number of xvfb-run -a, or one at random, could). It listens on no TCP port and lets in
# only clients that hold this script's cookie.
#
# The script's EXIT trap is this file's: register clean-up with at_exit instead of trap ...
# EXIT, which would replace it. Actions run last registered first, also on SIGTERM, SIGINT and
# SIGHUP (a CTest timeout, Ctrl+C).

_exit_actions=()
at_exit() { # COMMAND (evaluated at exit)
    _exit_actions+=("$1")
}
_run_exit_actions() {
    local rc=$? i
    # A failed test leaves its X server's own words, to tell a refused client from one the
    # server never saw.
    if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ] && [ -n "${XSERVER_LOG:-}" ] && [ -s "$XSERVER_LOG" ]; then
        echo "-- the X server's log ($XSERVER_LOG):" >&2
        tail -n 40 "$XSERVER_LOG" >&2 || true
    fi
    for ((i = ${#_exit_actions[@]} - 1; i >= 0; i--)); do
        eval "${_exit_actions[i]}" || true
    done
    _exit_actions=()
}
trap _run_exit_actions EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Ends a process this script started, and waits for it (a process of another shell is only
# signalled).
stop_process() { # PID [SIGNAL]
    kill -"${2:-TERM}" "$1" 2>/dev/null || return 0
    wait "$1" 2>/dev/null || true
}

start_xserver() { # [WIDTHxHEIGHTxDEPTH]
    local screen=${1:-1280x1024x24} tool dir cookie number i
    for tool in Xvfb xauth; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (script/setup --tests installs it)"
            exit 77
        fi
    done
    dir=$(mktemp -d)
    at_exit "rm -rf '$dir'"
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # The server takes every cookie of its file whatever display it names; clients look for
    # their display's, added once the number is known.
    xauth -q -f "$dir/auth" add :0 . "$cookie" 2>/dev/null
    # The file exists before Xvfb does: the redirection happens in the child, maybe after the
    # first look below.
    : >"$dir/display"
    # -noreset: by default the server resets itself whenever its last client leaves, and a
    # program connecting during that reset (the next of a test's programs, started as the one
    # before it exits) can be turned away.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$dir/auth" \
        3>"$dir/display" >"$dir/log" 2>&1 &
    XSERVER_LOG="$dir/log"
    XSERVER_PID=$!
    at_exit "stop_process $XSERVER_PID"
    # The number is written once the server takes connections.
    for ((i = 0; i < 200; i++)); do
        number=$(cat "$dir/display")
        [ -n "$number" ] && break
        if ! kill -0 "$XSERVER_PID" 2>/dev/null; then
            echo "Xvfb did not start:" >&2
            cat "$dir/log" >&2
            exit 1
        fi
        sleep 0.05
    done
    [ -n "$number" ] || { echo "Xvfb gave no display number in 10 s" >&2; exit 1; }
    xauth -q -f "$dir/auth" add ":$number" . "$cookie"
    export DISPLAY=":$number" XAUTHORITY="$dir/auth"
    unset WAYLAND_DISPLAY
}
