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
# Nothing points at a web site the project does not have; with one given, the screenshot the
# metadata names is the committed one, at the size it declares.
screenshot=$3
homepage=${4:-}
if [ -z "$homepage" ]; then
    ! grep -q '<url\|<screenshot' "$metainfo" || fail "a web address without a home page"
else
    grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" || fail "no homepage $homepage"
    declared=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\(doc/[^<]*\)</image>.*|\1x\2 \3|p' "$metainfo")
    [ -n "$declared" ] || fail "no source screenshot with its size"
    [ "${declared#* }" = "doc/$(basename "$screenshot")" ] || fail "the screenshot is not $screenshot"
    dims=$(od -An -tu1 -j16 -N8 "$screenshot" | awk '{ print ($1 * 256 + $2) * 65536 + $3 * 256 + $4 "x" ($5 * 256 + $6) * 65536 + $7 * 256 + $8 }')
    [ "$dims" = "${declared%% *}" ] || fail "$screenshot is $dims, the metadata says ${declared%% *}"
    caption=$(sed -n 's|.*<caption>\(.*\)</caption>.*|\1|p' "$metainfo")
    [ -n "$caption" ] && [ ${#caption} -lt 50 ] || fail "caption '$caption'"
fi
# What software centres show in a list: a short summary, and the interface's language.
summary=$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$metainfo")
[ -n "$summary" ] && [ ${#summary} -lt 50 ] || fail "summary '$summary' is not under 50 characters"
grep -q '<lang>ja</lang>' "$metainfo" || fail "no <languages> with ja"
echo "metainfo valid"
