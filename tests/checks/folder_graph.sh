#!/usr/bin/env bash
# The folders of src/ (src/core/X, src/desktop/X) include one another without a loop, and the
# core never includes the desktop: from every #include of a project header, the folder that
# includes to the folder included; a loop in that graph, or an edge from core to desktop, fails
# with the include lines that make it.
set -euo pipefail
root=$1
here=$(dirname "$0")
. "$here/sources.sh"
export LC_ALL=C
folder() { # PATH under src/ (src/core/canvas/x.h -> src/core/canvas)
    local p=$1
    case "$p" in
        src/*/*/*) p=${p#src/}; echo "src/${p%%/*}/$(cut -d/ -f2 <<<"$p")" ;;
        *) dirname "$p" ;;
    esac
}
files=$(lesson_sources "$root" src)
[ -n "$files" ] || { echo "FAIL: no sources found under $root/src"; exit 1; }
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while read -r f; do
    from=$(folder "$f")
    dir=$(dirname "$f")
    while IFS=: read -r line inc; do
        inc=${inc#*[\"<]}
        inc=${inc%[\">]*}
        if [ -f "$root/$dir/$inc" ]; then
            target=$(realpath -m --relative-to="$root" "$root/$dir/$inc")
        elif [ -f "$root/src/$inc" ]; then
            target=src/$inc
        else
            continue # a system header
        fi
        to=$(folder "$target")
        [ "$to" = "$from" ] || echo "$from $to $f:$line: #include \"$inc\""
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "$root/$f" || true)
done <<<"$files" >"$edges"

fail=0
upward=$(grep -E '^src/core[^ ]* src/desktop' "$edges" | cut -d' ' -f3- || true)
if [ -n "$upward" ]; then
    echo "FAIL: the core includes the desktop:"
    sed 's/^/  /' <<<"$upward"
    fail=1
fi
# Two folders lie on one loop when each reaches the other; every include between two such
# folders is part of a loop, and is listed (three per pair of folders at most).
loops=$(awk '
    { if (!(($1, $2) in reach)) { reach[$1, $2] = 1 }; node[$1]; node[$2]; line[$1, $2, ++n[$1, $2]] = $0 }
    END {
        for (k in node) for (i in node) if ((i, k) in reach) for (j in node) if ((k, j) in reach) reach[i, j] = 1
        for (i in node) for (j in node)
            if (i != j && (i, j) in reach && (j, i) in reach)
                for (m = 1; m <= n[i, j] && m <= 3; m++) print line[i, j, m]
    }' "$edges" | sort)
if [ -n "$loops" ]; then
    echo "FAIL: folders that include one another in a loop: $(cut -d' ' -f1 <<<"$loops" | sort -u | tr '\n' ' ')"
    while read -r from to where; do echo "  $from -> $to  ($where)"; done <<<"$loops"
    fail=1
fi
[ $fail -eq 0 ] || exit 1
echo "$(cut -d' ' -f1,2 "$edges" | sort -u | wc -l) includes between folders of src/, no loop, none from core to desktop"
