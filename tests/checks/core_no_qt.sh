#!/usr/bin/env bash
# The core is standard C++ alone: no file under src/core (nor its tests, tests/core) includes a
# Qt header or names Qt's API in its code (its classes and typedefs, its macros, its q-functions, the Qt namespace).
# Comments and string literals may speak of the toolkit; code may not use it.
set -euo pipefail
root=$1
here=$(dirname "$0")
. "$here/sources.sh"
export LC_ALL=C
includes='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]|Qt|q[a-z]+\.h)'
names='\bQ[A-Z][A-Za-z0-9_]*[a-z][A-Za-z0-9_]*\b|\bQt(::|[A-Z_][A-Za-z0-9_]*\b)|\bQ(T)?_[A-Z][A-Z0-9_]*\b'
names+='|\bq[A-Z][A-Za-z0-9_]*[[:space:]]*\(|\b(qreal|qsizetype|q(u)?int(8|16|32|64|ptr)|qptrdiff)\b'
files=$(lesson_sources "$root" src/core tests/core)
[ -n "$files" ] || { echo "FAIL: no sources found under $root/src/core"; exit 1; }
found=0
count=0
while read -r f; do
    count=$((count + 1))
    hits=$( { grep -nE "$includes" "$root/$f" || true
              awk -f "$here/strip.awk" "$root/$f" | grep -noE "$names" || true; } | sort -n -u)
    if [ -n "$hits" ]; then
        found=$((found + 1))
        while read -r hit; do echo "$f:$hit"; done <<<"$hits" | head -5
        n=$(grep -c . <<<"$hits")
        [ "$n" -le 5 ] || echo "$f: ... $((n - 5)) more"
    fi
done <<<"$files"
if [ $found -ne 0 ]; then
    echo "FAIL: $found of $count files of the core and its tests use Qt (above: file:line:what)"
    exit 1
fi
echo "$count files of the core and its tests, none uses Qt"
