#!/usr/bin/env bash
# The AppStream metadata passes the validator (offline) and launches the shipped desktop entry.
source "$(dirname "$0")/common.sh"
metainfo=$1
desktop_dir=$2
need appstreamcli

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -n "$launchable" ] || fail "no launchable"
[ -f "$desktop_dir/$launchable" ] || fail "launchable $launchable is not a shipped desktop entry"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "no content rating"
echo "metainfo valid"
