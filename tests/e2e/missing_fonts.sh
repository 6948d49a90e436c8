#!/usr/bin/env bash
# Starts the real binary where fontconfig knows no Japanese font: it must start anyway, say on
# standard error which fonts are missing and how to install them, and show the same in a
# message box beside its window.
set -euo pipefail
binary=$1
latin=/usr/share/fonts/truetype/dejavu
[ -d "$latin" ] || { echo "no DejaVu fonts to run with: skipped"; exit 77; }
export LANG=C.UTF-8
unset QT_QPA_PLATFORM
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$latin</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"

# A random first display number: parallel runs of xvfb-run -a may otherwise race for one.
xvfb-run -a -n $((200 + RANDOM % 600)) -s '-screen 0 1280x1024x24' bash -c '
    "$1" 2>"$2/stderr" & app=$!
    trap "kill $app 2>/dev/null || true" EXIT
    for _ in $(seq 1 100); do
        tree=$(xwininfo -root -tree 2>/dev/null || true)
        if echo "$tree" | grep -q "平行と合同の利用　by Orsath" \
            && echo "$tree" | grep -q "フォント / Fonts"; then
            kill -0 $app   # still running
            grep -q "Japanese fonts are missing" "$2/stderr"
            grep -q "日本語のフォントがありません" "$2/stderr"
            grep -q "fonts-ipafont-gothic fonts-ipafont-mincho" "$2/stderr"
            [ "$(grep -c "Japanese fonts are missing" "$2/stderr")" -eq 1 ]
            echo "1 passed, 0 failed"
            exit 0
        fi
        sleep 0.1
    done
    echo "the window and the message box did not both map" >&2
    cat "$2/stderr" >&2
    exit 1
' _ "$binary" "$work"
