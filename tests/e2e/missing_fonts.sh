#!/usr/bin/env bash
# Starts the real binary where fontconfig knows no Japanese font: it must start anyway, say on
# standard error which fonts are missing and how to install them, and show the same in a
# message box beside its window.
set -euo pipefail
binary=$1
source "$(dirname "$0")/xserver.sh"
latin=/usr/share/fonts/truetype/dejavu
[ -d "$latin" ] || { echo "no DejaVu fonts to run with: skipped"; exit 77; }
export LANG=C.UTF-8
unset QT_QPA_PLATFORM
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"
work=$(mktemp -d)
at_exit 'rm -rf "$work"'
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$latin</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"

start_xserver 1280x1024x24
"$binary" 2>"$work/stderr" & app=$!
at_exit "stop_process $app"
for _ in $(seq 1 100); do
    tree=$(xwininfo -root -tree 2>/dev/null || true)
    if echo "$tree" | grep -q "平行と合同の利用　by Orsath" \
        && echo "$tree" | grep -q "フォント / Fonts"; then
        kill -0 $app   # still running
        grep -q "Japanese fonts are missing" "$work/stderr"
        grep -q "日本語のフォントがありません" "$work/stderr"
        grep -q "fonts-ipafont-gothic fonts-ipafont-mincho" "$work/stderr"
        [ "$(grep -c "Japanese fonts are missing" "$work/stderr")" -eq 1 ]
        echo "1 passed, 0 failed"
        exit 0
    fi
    sleep 0.1
done
echo "the window and the message box did not both map" >&2
cat "$work/stderr" >&2
exit 1
