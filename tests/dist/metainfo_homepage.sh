#!/usr/bin/env bash
# Once the project names a home page, the metadata points at it and at the committed
# screenshot (and still validates), and the CPack package gives it as its Homepage.
source "$(dirname "$0")/common.sh"
cmake=$1
src=$2
app_id=$3
need appstreamcli
homepage=https://lesson.example.test
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cmake" -S "$src" -B "$work" -DBUILD_TESTING=OFF -DLESSON_BENCH=OFF -DLESSON_HOMEPAGE=$homepage \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; fail "configure"; }
bash "$(dirname "$0")/metainfo.sh" "$work/dist/$app_id.metainfo.xml" "$src/dist" \
    "$src/doc/screenshot.png" "$homepage"
grep -qF "set(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"$homepage\")" "$work/CPackConfig.cmake" \
    || fail "the CPack package names no Homepage"
