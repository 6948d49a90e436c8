#!/usr/bin/env bash
# The real binary's command line: --help and --version without any display, an unknown option
# refused, and under Xvfb the window class that the desktop entry names and the full-screen
# action of the entry.
source "$(dirname "$0")/common.sh"
binary=$1
entry=$2
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"

headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

version=$(headless "$binary" --version) || fail "--version exits non-zero"
[[ $version =~ ^polygon-angles\ [0-9]+\.[0-9]+ ]] || fail "--version: $version"
[ "$(headless "$binary" -v)" = "$version" ] || fail "-v differs from --version"
help=$(headless "$binary" --help) || fail "--help exits non-zero"
for option in --help --version --full-screen; do
    grep -qF -- "$option" <<<"$help" || fail "--help does not list $option"
done
# Qt's own options may come first; the window system is still not touched.
[ "$(headless "$binary" -platform xcb --version)" = "$version" ] || fail "-platform ... --version"

set +e
err=$(QT_QPA_PLATFORM=offscreen "$binary" --no-such-option 2>&1 >/dev/null)
rc=$?
set -e
[ $rc -eq 1 ] || fail "an unknown option exits with $rc"
grep -q "no-such-option" <<<"$err" || fail "an unknown option is not named: $err"
echo "command line: $version"

need xvfb-run xprop xdotool
wm_class=$(desktop_value "$entry" StartupWMClass)
action_exec=$(desktop_value "$entry" Exec "Desktop Action full-screen")
[ -n "$wm_class" ] && [ -n "$action_exec" ] || fail "the desktop entry lacks StartupWMClass or the action"
# The action's command, run with the built binary in place of the installed one.
action_args=${action_exec#polygon-angles}

unset QT_QPA_PLATFORM
xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    binary=$1; wm_class=$2; shift 2
    app=
    trap "[ -z \"\$app\" ] || kill \$app 2>/dev/null || true" EXIT
    start() { # ARGS...: starts the program and sets id to its window
        "$binary" "$@" >/dev/null 2>&1 & app=$!
        id=
        for _ in $(seq 1 100); do
            id=$(xdotool search --pid $app --name "by Orsath" 2>/dev/null | head -1 || true)
            [ -n "$id" ] && return 0
            sleep 0.1
        done
        echo "FAIL: no window for: $*" >&2
        exit 1
    }
    stop() { kill $app; wait $app 2>/dev/null || true; app=; }

    start
    class=$(xprop -id "$id" WM_CLASS)
    echo "$class"
    grep -qF "\"$wm_class\"" <<<"${class##*,}" || { echo "FAIL: WM_CLASS is not $wm_class" >&2; exit 1; }
    if xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN; then
        echo "FAIL: full screen without being asked" >&2; exit 1
    fi
    stop

    start "$@"
    state=$(xprop -id "$id" _NET_WM_STATE)
    echo "$state"
    grep -q _NET_WM_STATE_FULLSCREEN <<<"$state" || { echo "FAIL: not full screen" >&2; exit 1; }
    stop
' _ "$binary" "$wm_class" $action_args
echo "window class and full-screen action as the desktop entry says"
