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

# A distribution's flags from the environment reach every compile and the link: CMake reads
# CXXFLAGS and LDFLAGS itself, the build adds CPPFLAGS (where -D_FORTIFY_SOURCE lives), but
# only once when a packaging helper has put them into CXXFLAGS already.
configure_env() { # DIR VAR=VALUE...: configures as a distribution does (build type None)
    local dir=$1
    shift
    env "$@" "$cmake" -S "$src" -B "$work/$dir" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
        -DLESSON_BENCH=OFF >/dev/null
}
configure_env env CXXFLAGS=-DSEEN_CXXFLAGS CPPFLAGS=-DSEEN_CPPFLAGS LDFLAGS=-Wl,--defsym=seen_ldflags=0
for f in "$work/env/CMakeFiles/polygon-angles.dir/flags.make" "$work/env/src/CMakeFiles/lesson.dir/flags.make"; do
    for flag in SEEN_CXXFLAGS SEEN_CPPFLAGS; do
        grep -q -- "-D$flag" "$f" || { echo "$flag does not reach $(basename "$(dirname "$f")")"; fail=1; }
    done
done
grep -q -- "seen_ldflags" "$work/env/CMakeFiles/polygon-angles.dir/link.txt" \
    || { echo "LDFLAGS do not reach the link"; fail=1; }
configure_env twice "CXXFLAGS=-O2 -DSEEN_CPPFLAGS" CPPFLAGS=-DSEEN_CPPFLAGS
[ "$(grep -o -- -DSEEN_CPPFLAGS "$work/twice/src/CMakeFiles/lesson.dir/flags.make" | wc -l)" -eq 1 ] \
    || { echo "CPPFLAGS given twice when CXXFLAGS holds them"; fail=1; }
# The distribution's build type keeps the pixel loops' -O3; noopt switches it off.
grep -q -- '-O3' "$work/env/src/CMakeFiles/lesson.dir/flags.make" \
    || { echo "build type None loses the library's -O3"; fail=1; }
"$cmake" -S "$src" -B "$work/noopt" -DCMAKE_BUILD_TYPE=None -DLESSON_OPTIMISE=OFF -DBUILD_TESTING=OFF \
    -DLESSON_BENCH=OFF >/dev/null
grep -q -- '-O3' "$work/noopt/src/CMakeFiles/lesson.dir/flags.make" \
    && { echo "LESSON_OPTIMISE=OFF keeps -O3"; fail=1; }
[ $fail -eq 0 ] && echo "1 passed, 0 failed"
exit $fail
