#!/usr/bin/env bash
# The source package in debian/ and what the build reads from it.
#
# Always (cheap): the build's reading of changelogs agrees with dpkg's on a table of entries;
# the metadata's releases, the manual page's date and the CPack time stamp are the changelog's;
# the control file depends on what is loaded at run time and on nothing that holds no used
# plugin; descriptions fit lintian's widths; no placeholder web address is left; the copyright
# file is machine-readable and carries the licence's own text; the rules harden the build.
#
# With LESSON_TEST_PACKAGE=1 also dpkg-buildpackage in a copy of the tree, lintian -I -E
# --pedantic on the result (no error, no warning) and its files; with LESSON_TEST_PACKAGE=2 a
# second build in another copy, byte for byte the same.
source "$(dirname "$0")/common.sh"
src=$1
build=$2
app_id=$3
cmake=$4
need dpkg-parsechangelog
here=$(cd "$(dirname "$0")" && pwd)
debian=$src/debian

# Each entry's version, time and UTC day: the build's reading, then dpkg's.
entries() { # CHANGELOG
    "$cmake" -DCHANGELOG="$1" -P "$here/changelog_fields.cmake"
}
dpkg_entries() { # CHANGELOG
    dpkg-parsechangelog -l "$1" --format rfc822 --all \
        | awk '/^Version:/ { v = $2 } /^Timestamp:/ { print v, $2 }' \
        | while read -r version stamp; do echo "$version $stamp $(date -u -d "@$stamp" +%F)"; done
}
for changelog in "$here/changelogs/zones" "$debian/changelog"; do
    diff <(dpkg_entries "$changelog") <(entries "$changelog") \
        || fail "$(basename "$changelog"): the build reads the entries otherwise than dpkg (< dpkg, > build)"
done

version=$(dpkg-parsechangelog -l "$debian/changelog" -S Version)
stamp=$(dpkg-parsechangelog -l "$debian/changelog" -S Timestamp)
day=$(date -u -d "@$stamp" +%F)
metainfo=$build/dist/$app_id.metainfo.xml
diff <(dpkg_entries "$debian/changelog" | awk '{ print $1, $3 }') \
     <(sed -n 's|.*<release version="\([^"]*\)" date="\([^"]*\)"/>.*|\1 \2|p' "$metainfo") \
    || fail "the metadata's releases are not the changelog's entries"
grep -qF ".TH POLYGON-ANGLES 1 \"$day\" \"polygon-angles $version\"" "$build/dist/polygon-angles.1" \
    || fail "the manual page is not dated $day for $version"
grep -qF "set(ENV{SOURCE_DATE_EPOCH} $stamp)" "$build/CPackLessonSettings.cmake" \
    || fail "the CPack package is not stamped with the changelog's time $stamp"

control=$debian/control
# A field of the binary package's paragraph, continuation lines joined.
field() { # NAME
    awk -v name="$1" '
        /^Package:/ { binary = 1 }
        binary && index($0, name ":") == 1 { value = substr($0, length(name) + 2); on = 1; next }
        on && /^[ \t]/ { value = value $0; next }
        { on = 0 }
        END { gsub(/[ \t]+/, " ", value); print value }
    ' "$control"
}
depends=$(field Depends)
for dep in fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n '${shlibs:Depends}' '${misc:Depends}'; do
    grep -qF -- "$dep," <<<"$depends," || fail "Depends lacks $dep: $depends"
done
grep -q 'qt6-wayland' <<<"$(field Recommends)" || fail "qt6-wayland is not recommended"
grep -q 'mozc' <<<"$(field Suggests)" || fail "no Japanese input method suggested"
grep -q 'debhelper-compat (= 13)' "$control" || fail "not debhelper compat 13"
! grep -rn 'qt6-qpa-plugins' "$debian" "$src/cmake" || fail "qt6-qpa-plugins brings no platform used here"
! grep -rn 'example\.org' "$debian" "$src/cmake" "$src/dist" || fail "a placeholder web address"
! grep -q '^Homepage:' "$control" || fail "a Homepage without a web site"

# lintian: a synopsis of at most 80 characters, extended lines of at most 80.
synopsis=$(sed -n 's/^Description: //p' "$control")
[ ${#synopsis} -le 80 ] || fail "the synopsis has ${#synopsis} characters"
long=$(awk '/^Description:/ { d = 1; next } d && /^ / { if (length($0) > 80) print; next } { d = 0 }' "$control")
[ -z "$long" ] || fail "description lines over 80 characters: $long"

copyright=$debian/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not machine-readable"
# The licence paragraph holds LICENSE's permission text word for word.
licence_words() { tr -s ' \n' '\n\n' | grep -vx '\.' | grep -v '^$'; }
diff <(sed -n '/^Permission is hereby granted/,/^SOFTWARE\.$/p' "$src/LICENSE" | licence_words) \
     <(sed -n '/^ Permission is hereby granted/,/^ SOFTWARE\.$/p' "$copyright" | licence_words) >/dev/null \
    || fail "debian/copyright's Expat text differs from LICENSE"
grep -qx 'export DEB_BUILD_MAINT_OPTIONS = hardening=+all' "$debian/rules" || fail "rules do not harden"
[ -x "$debian/rules" ] || fail "debian/rules is not executable"
[ "$(cat "$debian/source/format")" = "3.0 (native)" ] || fail "source format"
echo "debian/: $version of $day, fields and texts as they should be"

[ -n "${LESSON_TEST_PACKAGE:-}" ] || exit 0
need dpkg-buildpackage dpkg-checkbuilddeps lintian
(cd "$src" && dpkg-checkbuilddeps) || fail "build dependencies missing"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tree as committed plus what is changed and not ignored, never a build directory.
copy_tree() { # DEST
    mkdir -p "$1"
    if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
        (cd "$src" && git ls-files -co --exclude-standard -z | tar --null -cf - -T -) | tar -xf - -C "$1"
    else
        tar -C "$src" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -xf - -C "$1"
    fi
}
package() { # DIR: builds there, leaves the results one level up
    copy_tree "$1/polygon-angles-$version"
    (cd "$1/polygon-angles-$version" \
        && DEB_BUILD_OPTIONS="parallel=${LESSON_JOBS:-4}" dpkg-buildpackage -us -uc -b) \
        >"$1/build.log" 2>&1 || { tail -40 "$1/build.log" >&2; fail "dpkg-buildpackage in $1"; }
}
package "$work/one"
changes=$(ls "$work"/one/polygon-angles_*.changes)
report=$(lintian -I -E --pedantic "$changes" 2>&1 | grep -v 'running with root privileges' || true)
echo "lintian -I -E --pedantic: ${report:-(nothing)}"
! grep -E '^(E|W):' <<<"$report" >/dev/null || fail "lintian reports errors or warnings"
deb=$(ls "$work"/one/polygon-angles_*.deb)
diff <(expected_files "$app_id" | sed 's|^|./usr/|') \
     <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort) \
    || fail "the package's files differ from the expected list"
sha256sum "$work"/one/*.deb
if [ "$LESSON_TEST_PACKAGE" = 2 ]; then
    package "$work/two/elsewhere"
    (cd "$work/one" && sha256sum ./*.deb) >"$work/one.sums"
    (cd "$work/two/elsewhere" && sha256sum ./*.deb) >"$work/two.sums"
    cat "$work/two.sums"
    diff "$work/one.sums" "$work/two.sums" || fail "two builds of the same tree differ"
    echo "two builds in different directories: the same bytes"
fi
