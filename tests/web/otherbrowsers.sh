#!/usr/bin/env bash
# Runs the page's smoke tests in the browser engines other than Chromium that Debian packages:
# WebKit (WebKitGTK's MiniBrowser, driven through WebKitWebDriver, in a private X server) and
# Firefox (headless, through its own WebDriver BiDi agent). Plain Node: no npm package. Builds
# the page with script/web first unless LESSON_PAGE names one. An engine that is not installed
# is skipped with its reason; when none is, this exits 77.
# Needs: webkit2gtk-driver, firefox-esr, xvfb, xauth, nodejs, and what script/web needs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
have() { command -v "$1" >/dev/null 2>&1; }
if ! have WebKitWebDriver && ! have firefox-esr && ! have firefox; then
    echo "SKIP: neither WebKitWebDriver (webkit2gtk-driver) nor Firefox (firefox-esr) is installed"
    exit 77
fi
if [ -z "${LESSON_PAGE:-}" ]; then
    "$root/script/web"
    export LESSON_PAGE="$root/build-web/polygon-angles.html"
fi
# MiniBrowser is a window: it gets an X server of its own, ended with this script.
if have WebKitWebDriver; then
    source "$root/tests/e2e/xserver.sh"
    start_xserver 2560x1600x24 # room for a window at twice the scale
fi
cd "$here/otherbrowsers"
# Node 20 has its WebSocket (for Firefox's agent) behind a flag; later ones have it anyway.
flags=()
if node --experimental-websocket -e '' 2>/dev/null; then flags+=(--experimental-websocket); fi
node "${flags[@]}" --test --test-concurrency=1 "$@" ./*.test.mjs
