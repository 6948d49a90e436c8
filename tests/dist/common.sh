# Shared by the checks of the installed program. Exit code 77 tells CTest a check was skipped.
set -euo pipefail
export LANG=C.UTF-8

need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed (script/setup installs it on Debian)"
            exit 77
        fi
    done
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The value of KEY in the [Desktop Entry] group (or in GROUP) of a desktop file.
desktop_value() { # FILE KEY [GROUP]
    awk -v key="$2" -v group="[${3:-Desktop Entry}]" '
        /^\[/ { in_group = ($0 == group); next }
        in_group && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$1"
}

# The installed file list, sorted, relative to PREFIX.
expected_files() { # APP_ID
    sed "s/@APP_ID@/$1/" "$(dirname "${BASH_SOURCE[0]}")/installed-files.txt" | sort
}
