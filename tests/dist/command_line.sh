#!/usr/bin/env bash
# The real binary's command line: --help and --version without any display; every refused
# start (an unknown option, no display, a display that cannot be reached) ends with exit code
# 1 and says why, never with Qt's abort; and under Xvfb an unknown option refused alike, the
# window class that the desktop entry names and the full-screen action of the entry.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/../e2e/xserver.sh"
binary=$1
entry=$2
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"

# No display of any kind, whatever session the test runs in.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@"; }

version=$(headless "$binary" --version) || fail "--version exits non-zero"
[[ $version =~ ^polygon-angles\ [0-9]+\.[0-9]+ ]] || fail "--version: $version"
[ "$(headless "$binary" -v)" = "$version" ] || fail "-v differs from --version"
help=$(headless "$binary" --help) || fail "--help exits non-zero"
for option in --help --version --full-screen; do
    grep -qF -- "$option" <<<"$help" || fail "--help does not list $option"
done
# Qt's own options may come first; the window system is still not touched.
[ "$(headless "$binary" -platform xcb --version)" = "$version" ] || fail "-platform ... --version"
echo "command line: $version"

# A refused start: exit code 1 and nothing on standard output; standard error's first line
# matches FIRST; with usage, the usage follows it, else it is the only line. Qt's abort
# (SIGABRT, exit code 134) and its advice to reinstall are faults in every case.
refused() { # NAME FIRST usage|alone COMMAND...
    local name=$1 first=$2 rest=$3 out err rc
    shift 3
    set +e
    out=$("$@" 2>"$work/stderr")
    rc=$?
    set -e
    err=$(cat "$work/stderr")
    [ $rc -eq 1 ] || fail "$name: exit code $rc: $err"
    [ -z "$out" ] || fail "$name: writes to standard output: $out"
    grep -q "Reinstalling" <<<"$err" && fail "$name: Qt's advice to reinstall: $err"
    grep -qE -- "$first" <<<"${err%%$'\n'*}" || fail "$name: the first line is not $first: $err"
    case $rest in
        usage) grep -q "^Usage: " <<<"$err" && grep -qF -- "--full-screen" <<<"$err" \
            || fail "$name: no usage after the first line: $err" ;;
        alone) [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$name: more than one line: $err" ;;
    esac
    echo "$name: ${err%%$'\n'*}"
}
work=$(mktemp -d)
at_exit 'rm -rf "$work"'
unknown="^polygon-angles: Unknown option 'no-such-option'\.$"
no_display="^polygon-angles: 画面がないため起動できません.* / cannot start: no display"
refused "unknown option, no display" "$unknown" usage headless "$binary" --no-such-option
refused "unknown option, offscreen" "$unknown" usage \
    headless QT_QPA_PLATFORM=offscreen "$binary" --no-such-option
refused "unknown option after a Qt option" "$unknown" usage \
    headless "$binary" -platform xcb --no-such-option
refused "unknown option beside --help" "$unknown" usage headless "$binary" --help --no-such-option
refused "a Qt option without its value" "Missing value after '-platform'" usage \
    headless "$binary" -platform
refused "no display" "$no_display" alone headless "$binary"
refused "no display, full screen" "$no_display" alone headless "$binary" --full-screen
# A display is named but nothing answers there: Qt's reasons follow the program's line.
refused "a display nobody serves" "^polygon-angles: 画面を開けないため起動できません / cannot start" \
    any headless DISPLAY="$work/nobody:0" "$binary"

need xprop xdotool
wm_class=$(desktop_value "$entry" StartupWMClass)
action_exec=$(desktop_value "$entry" Exec "Desktop Action full-screen")
[ -n "$wm_class" ] && [ -n "$action_exec" ] || fail "the desktop entry lacks StartupWMClass or the action"
# The action's command, run with the built binary in place of the installed one.
action_args=${action_exec#polygon-angles}

unset QT_QPA_PLATFORM
start_xserver 1280x1024x24
refused "unknown option, X server" "$unknown" usage "$binary" --no-such-option

app=
at_exit '[ -z "$app" ] || stop_process $app'
start() { # ARGS...: starts the program and sets id to its window
    "$binary" "$@" >/dev/null 2>&1 & app=$!
    id=
    for _ in $(seq 1 100); do
        id=$(xdotool search --pid $app --name "by Orsath" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && return 0
        sleep 0.1
    done
    fail "no window for: $*"
}
stop() { stop_process $app; app=; }

start
class=$(xprop -id "$id" WM_CLASS)
echo "$class"
grep -qF "\"$wm_class\"" <<<"${class##*,}" || fail "WM_CLASS is not $wm_class"
if xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN; then
    fail "full screen without being asked"
fi
stop

start $action_args
# The window may map before it states full screen (a slow, sanitised build): look for up to 10 s.
for _ in $(seq 100); do
    state=$(xprop -id "$id" _NET_WM_STATE 2>&1 || true)
    grep -q _NET_WM_STATE_FULLSCREEN <<<"$state" && break
    sleep 0.1
done
echo "$state"
grep -q _NET_WM_STATE_FULLSCREEN <<<"$state" || fail "not full screen"
stop
echo "window class and full-screen action as the desktop entry says"
