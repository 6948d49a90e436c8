#!/usr/bin/env bash
# Runs the page's tests in the system's Chromium, headless, driven from Node by playwright-core
# (from npm, pinned in package-lock.json; it never downloads a browser). Builds the page with
# script/web first unless LESSON_PAGE names one. Each test closes the browser it started.
# Needs: chromium, nodejs (with npm), and what script/web needs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
export CHROMIUM="${CHROMIUM:-/usr/bin/chromium}"
if [ ! -x "$CHROMIUM" ]; then
    echo "web tests: no Chromium at $CHROMIUM (Debian: apt-get install chromium)" >&2
    exit 1
fi
if [ -z "${LESSON_PAGE:-}" ]; then
    "$root/script/web"
    export LESSON_PAGE="$root/build-web/polygon-angles.html"
fi
# The shared table of drags holds what the core gives: checked by a native build of the core.
native=${WEB_NATIVE_BUILD_DIR:-$root/build-web-native}
cmake -S "$root" -B "$native" -DLESSON_CORE_ONLY=ON -DLESSON_DRAG_TABLE=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON >/dev/null
cmake --build "$native" -j"${JOBS:-6}" --target lesson-drag-table >/dev/null
"$native/src/web/lesson-drag-table" --check "$root/tests/shared/drags.json"
cd "$here"
# The packages exactly as locked, again whenever the lock changed.
if [ ! -f node_modules/.package-lock.json ] || ! cmp -s package-lock.json node_modules/.lock-copy; then
    npm ci --no-audit --no-fund --loglevel=error
    cp package-lock.json node_modules/.lock-copy
fi
# One test file at a time: each starts its own browsers, and the machine may be shared.
exec node --test --test-concurrency=1 "$@" ./*.test.mjs
