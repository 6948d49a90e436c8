#!/usr/bin/env bash
# Installs the build into a temporary prefix: exactly the expected files land there, the
# launcher's command and icon exist, the icons have their sizes, the installed program runs.
source "$(dirname "$0")/common.sh"
cmake=$1
build=$2
app_id=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

diff <(expected_files "$app_id") <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) \
    || fail "installed files differ from the expected list (< expected, > installed)"
[ -x "$prefix/bin/polygon-angles" ] || fail "the program is not executable"

entry=$prefix/share/applications/polygon-angles.desktop
[ -x "$prefix/bin/$(desktop_value "$entry" Exec)" ] || fail "Exec names no installed program"
icon=$(desktop_value "$entry" Icon)
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}px icon named $icon"
    # The PNG header holds width and height as big-endian 32-bit numbers at bytes 16..23.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/polygon-angles" --version)
release=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$prefix/share/metainfo/$app_id.metainfo.xml")
[ "$version" = "polygon-angles $release" ] || fail "--version says '$version', the metadata $release"
grep -qx "License: Expat" "$prefix/share/doc/polygon-angles/copyright" || fail "copyright file"
echo "installed: $(expected_files "$app_id" | wc -l) files; $version"
