#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its computed dependencies, installs it with
# dpkg into a root made here (its package database a copy of this system's, so dependencies
# are checked against what is installed; unpacked only, when not root) and starts the
# installed program with --version.
source "$(dirname "$0")/common.sh"
cpack=$1
build=$2
app_id=$3
need dpkg dpkg-deb dpkg-shlibdeps

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/out/polygon-angles_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single polygon-angles_*.deb"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q qt6-qpa-plugins <<<"$depends" && fail "qt6-qpa-plugins holds no platform the lesson uses"
[ "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland" ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# The fonts and Qt's Japanese strings are loaded at run time, so no library brings them; Qt's
# GUI library, found through the linked ones, carries the X11 platform plugin.
for dep in fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n libqt6gui6 libqt6widgets6 libqt6printsupport6 libc6; do
    grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "the package does not depend on $dep"
done

diff <(expected_files "$app_id" | sed 's|^|./usr/|') \
     <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort) \
    || fail "the package's files differ from the expected list"

root=$work/root
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
    cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
    touch "$root/var/lib/dpkg/available"
    dpkg --root="$root" --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 \
        || { cat "$work/dpkg.log" >&2; fail "dpkg -i into the test root"; }
    [ "$(dpkg --root="$root" -s polygon-angles | sed -n 's/^Status: //p')" = "install ok installed" ] \
        || fail "the package is not installed in the test root"
    dpkg --root="$root" -L polygon-angles | grep -qx /usr/share/applications/polygon-angles.desktop \
        || fail "dpkg does not list the desktop entry"
else
    # dpkg installs only as root; unpacking shows the same files in place.
    echo "not root: unpacking with dpkg-deb -x instead of installing"
    dpkg-deb -x "$deb" "$root"
fi

version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/polygon-angles" --version)
[ "$version" = "polygon-angles $(dpkg-deb -f "$deb" Version)" ] || fail "installed --version: $version"
echo "installed binary: $version"

# What apt would do on this system with the file (a simulation: nothing is installed).
if command -v apt-get >/dev/null 2>&1; then
    apt-get install -s -o Debug::NoLocking=1 "$deb" >"$work/apt.log" 2>&1 \
        || { cat "$work/apt.log" >&2; fail "apt-get cannot install the package here"; }
    grep -q '^Inst polygon-angles ' "$work/apt.log" || { cat "$work/apt.log" >&2; fail "apt-get plan"; }
fi
echo "package installs"
