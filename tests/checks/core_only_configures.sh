#!/usr/bin/env bash
# The core stands alone in the build too: configured core-only (as every em++ build is), with
# Qt made unfindable, CMake configures and generates, and the build holds the core library and
# its test runner and nothing of the desktop.
set -euo pipefail
cmake=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$cmake" -S "$src" -B "$work" -DLESSON_CORE_ONLY=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
    -DCMAKE_BUILD_TYPE=Release >"$work/log" 2>&1; then
    echo "FAIL: the core alone does not configure without Qt:"
    grep -E 'Error|error|not found|Qt' "$work/log" | head -15 | sed 's/^/  /'
    exit 1
fi
targets=$("$cmake" --build "$work" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p' \
    | grep -vE '^(all|clean|depend|edit_cache|rebuild_cache|list_install_components|install.*|test|Continuous.*|Experimental.*|Nightly.*)$' \
    | sort)
want=$(printf '%s\n' lesson-core lesson-core-tests | sort)
if [ "$targets" != "$want" ]; then
    echo "FAIL: the core-only build holds: $(echo $targets)"
    exit 1
fi
echo "the core alone configures without Qt: $(echo $targets)"
