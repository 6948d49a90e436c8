# Sourced by the checks: lists the project's own C++ sources under the folders given (relative
# to the checkout ROOT), one a line. In a git checkout these are the files git knows, so no
# build directory, generated file or stray copy is read; from an unpacked source tree, what
# lies there, build directories left out.
lesson_sources() { # ROOT FOLDER...
    local root=$1
    shift
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$root" ls-files -- "$@" | grep -E '\.(cpp|h)$' || true
    else
        (cd "$root" && find "$@" \( -name 'build*' -o -name CMakeFiles \) -prune -o -type f \
            \( -name '*.cpp' -o -name '*.h' \) -print | sort)
    fi
}
