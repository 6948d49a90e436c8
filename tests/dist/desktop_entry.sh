#!/usr/bin/env bash
# The desktop entry passes the validator and names what a launcher menu needs.
source "$(dirname "$0")/common.sh"
entry=$1
need desktop-file-validate

out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
# Hints are printed but do not fail the validator; an entry that schools install has none.
[ -z "$out" ] || fail "desktop-file-validate reports: $out"

[ "$(desktop_value "$entry" Name[ja])" = "多角形の性質の利用" ] || fail "Name[ja]"
[ -n "$(desktop_value "$entry" Comment[ja])" ] || fail "no Comment[ja]"
[ "$(desktop_value "$entry" Categories)" = "Education;Math;" ] || fail "Categories"
[ "$(desktop_value "$entry" Exec)" = "polygon-angles" ] || fail "Exec"
action=$(desktop_value "$entry" Actions)
[ -n "$action" ] || fail "no Actions"
action=${action%%;*}
[ "$(desktop_value "$entry" Name[ja] "Desktop Action $action")" = "全画面で開く" ] \
    || fail "the action's Name[ja]"
[ "$(desktop_value "$entry" Exec "Desktop Action $action")" = "polygon-angles --full-screen" ] \
    || fail "the action's Exec"
echo "desktop entry valid"
