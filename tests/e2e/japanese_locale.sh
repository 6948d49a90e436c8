#!/usr/bin/env bash
# The lesson in the locale of a Japanese classroom: under ja_JP.UTF-8 fontconfig names the
# Japanese faces in Japanese, and the start picture must still be the committed one, pixel for
# pixel, offscreen and on a real X server; the missing-font report must still tell the truth.
# The locale is generated into a private directory, so the machine's locales stay as they are.
set -euo pipefail
source "$(dirname "$0")/xserver.sh"
binary=$1 screenshot=$2 screenprobe=$3 committed=$4
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"
if ! command -v localedef >/dev/null || [ ! -e /usr/share/i18n/locales/ja_JP ] \
    || ! command -v Xvfb >/dev/null; then
    echo "skipped: needs localedef with the ja_JP source (Debian locales) and Xvfb"
    exit 77
fi
work=$(mktemp -d)
at_exit "rm -rf '$work'"
mkdir "$work/locales"
localedef -i ja_JP -f UTF-8 "$work/locales/ja_JP.UTF-8"
export LOCPATH="$work/locales"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Offscreen: the start picture in either locale is the committed one.
for locale in C.UTF-8 ja_JP.UTF-8; do
    LANG=$locale QT_QPA_PLATFORM=offscreen "$screenshot" "$work/offscreen-$locale.png"
    n=$(QT_QPA_PLATFORM=offscreen "$screenprobe" differ "$committed" "$work/offscreen-$locale.png")
    [ "$n" = 0 ] || fail "offscreen under $locale: $n pixels differ from $(basename "$committed")"
done

# The real program on a real X server, once in each locale; the window sits at 0,0 (no window
# manager). Its picture is taken once two grabs in a row agree.
start_xserver 1280x1024x24
bash -c '
    binary=$1 probe=$2 work=$3
    for locale in C.UTF-8 ja_JP.UTF-8; do
        LANG=$locale "$binary" 2>"$work/stderr-$locale" & app=$!
        trap "kill $app 2>/dev/null || true" EXIT
        mapped=
        for _ in $(seq 1 100); do
            if xwininfo -root -tree 2>/dev/null | grep -q "平行と合同の利用　by Orsath"; then
                mapped=1; break
            fi
            sleep 0.1
        done
        [ -n "$mapped" ] || { echo "no window under $locale" >&2; exit 1; }
        last=
        for _ in $(seq 1 50); do
            sleep 0.2
            now=$("$probe" hash 0 0 1024 687)
            [ "$now" = "$last" ] && break
            last=$now
        done
        "$probe" save 0 0 1024 687 "$work/x-$locale.png"
        kill $app; wait $app 2>/dev/null || true
        trap - EXIT
    done
' _ "$binary" "$screenprobe" "$work"
n=$(QT_QPA_PLATFORM=offscreen "$screenprobe" differ "$work/x-C.UTF-8.png" "$work/x-ja_JP.UTF-8.png")
[ "$n" = 0 ] || fail "on X the start picture under ja_JP.UTF-8 differs from C.UTF-8 in $n pixels"
for locale in C.UTF-8 ja_JP.UTF-8; do
    ! grep -q "Japanese fonts are missing" "$work/stderr-$locale" \
        || fail "under $locale the fonts are reported missing although they are installed"
done

# Where fontconfig knows no Japanese font, the report comes under ja_JP.UTF-8 too.
latin=/usr/share/fonts/truetype/dejavu
if [ -d "$latin" ]; then
    cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$latin</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
    LANG=ja_JP.UTF-8 FONTCONFIG_FILE="$work/fonts.conf" QT_QPA_PLATFORM=offscreen \
        timeout 20 "$binary" 2>"$work/stderr-latin" & app=$!
    for _ in $(seq 1 100); do
        grep -q "Japanese fonts are missing" "$work/stderr-latin" && break
        sleep 0.1
    done
    kill $app 2>/dev/null || true
    wait $app 2>/dev/null || true
    grep -q "日本語のフォントがありません: ＭＳ Ｐゴシック, ＭＳ Ｐ明朝" "$work/stderr-latin" \
        || fail "no Japanese font, and under ja_JP.UTF-8 no report of both faces"
fi

[ $failed = 0 ] || exit 1
echo "1 passed, 0 failed"
