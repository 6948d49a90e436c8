#!/usr/bin/env bash
# How the build configures: without the tests nothing of Qt Test is looked for, optimisation is
# set per target (the configurations' own flags stay CMake's), and OpenCV is used only when
# asked for, never because it happens to be installed.
set -euo pipefail
cmake=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# Qt Test made unfindable: fatal with the tests, unnoticed without them.
if "$cmake" -S "$src" -B "$work/with" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >/dev/null 2>&1; then
    echo "Qt Test could not be switched off for the check"; fail=1
fi
"$cmake" -S "$src" -B "$work/without" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON \
    -Wno-dev >/dev/null 2>&1 || { echo "BUILD_TESTING=OFF still needs Qt Test"; fail=1; }

"$cmake" -S "$src" -B "$work/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# CMake's own RelWithDebInfo flags optimise with -O2; only the library asks for more.
grep -q -- '-O3' "$work/plain/CMakeFiles/polygon-angles.dir/flags.make" \
    && { echo "the configuration's flags are overridden"; fail=1; }
grep -q -- '-O3' "$work/plain/src/CMakeFiles/lesson.dir/flags.make" \
    || { echo "the lesson library is not built with -O3"; fail=1; }
if [ -f "$work/plain/bench/CMakeFiles/lesson-bench.dir/flags.make" ]; then
    if grep -q LESSON_HAVE_OPENCV "$work/plain/bench/CMakeFiles/lesson-bench.dir/flags.make"; then
        echo "the benchmark took OpenCV without being asked"; fail=1
    fi
fi
[ $fail -eq 0 ] && echo "1 passed, 0 failed"
exit $fail
