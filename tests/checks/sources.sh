# Sourced by the checks: lists the project's own C++ sources under the folders given (relative
# to the checkout ROOT), one a line. In a git checkout these are the files git knows, so no
# build directory, generated file or stray copy is read; from an unpacked source tree, what
# lies there, build directories left out.
lesson_sources() { # ROOT FOLDER...
    local root=$1
    shift
    local top
    top=$(git -C "$root" rev-parse --show-toplevel 2>/dev/null || true)
    if [ -n "$top" ] && [ "$(cd "$top" && pwd -P)" = "$(cd "$root" && pwd -P)" ]; then
        # A file deleted but not yet staged is gone.
        git -C "$root" ls-files -- "$@" | grep -E '\.(cpp|h)$' \
            | while read -r f; do [ ! -f "$root/$f" ] || echo "$f"; done
    else
        local folders=() f
        for f in "$@"; do [ ! -d "$root/$f" ] || folders+=("$f"); done
        [ ${#folders[@]} -gt 0 ] || return 0
        (cd "$root" && find "${folders[@]}" -type d \( -name 'build*' -o -name CMakeFiles \) -prune -o -type f \
            \( -name '*.cpp' -o -name '*.h' \) -print | sort)
    fi
}
