#!/usr/bin/env bash
# No source file under src/ is over 500 lines: a longer one holds more than one job, and is
# split along what its parts do. Lists every file over the limit with its length.
set -euo pipefail
root=$1
limit=${2:-500}
. "$(dirname "$0")/sources.sh"
files=$(lesson_sources "$root" src)
[ -n "$files" ] || { echo "FAIL: no sources found under $root/src"; exit 1; }
over=$(while read -r f; do
    n=$(wc -l <"$root/$f")
    [ "$n" -le "$limit" ] || echo "  $f: $n lines"
done <<<"$files")
if [ -n "$over" ]; then
    echo "FAIL: $(grep -c . <<<"$over") files under src/ are over $limit lines:"
    echo "$over"
    exit 1
fi
echo "$(grep -c . <<<"$files") files under src/, none over $limit lines"
