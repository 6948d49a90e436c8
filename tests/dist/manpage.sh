#!/usr/bin/env bash
# The manual page formats without a warning and documents every option the program offers.
source "$(dirname "$0")/common.sh"
page=$1
binary=$2
need man groff

for locale in C C.UTF-8; do
    warnings=$(LANG=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) \
        || fail "man -l exits non-zero"
    [ -z "$warnings" ] || fail "man --warnings ($locale): $warnings"
done
src=$page
if [[ $page == *.gz ]]; then
    src=$(mktemp)
    trap 'rm -f "$src"' EXIT
    gzip -dc "$page" >"$src"
fi
warnings=$(groff -ww -man -z "$src" 2>&1) || fail "groff exits non-zero"
[ -z "$warnings" ] || fail "groff -ww: $warnings"

text=$(LANG=C MANWIDTH=200 man -l "$page" 2>/dev/null)
options=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --help \
    | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "--help lists no options"
for option in $options; do
    grep -qF -- "$option" <<<"$text" || fail "the manual page does not describe $option"
done
grep -q '^FILES' <<<"$text" || fail "no FILES section"
echo "manual page clean; documents: $(echo $options)"
