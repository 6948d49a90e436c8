#!/usr/bin/env bash
# The printed page from the real binary through a private CUPS scheduler and cups-pdf
# (print_page.py): from an 800 x 600 and a 1920 x 1080 screen the same page, and on queues whose
# own sheet is A4, A3 or Letter a page of that sheet; each at 300 dpi or more across the sheet,
# stored without loss. The scheduler must run as root: as another user it is skipped.
set -euo pipefail
binary=$1
pagecheck=$2
screenprobe=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xserver.sh"
export LANG=C.UTF-8
unset QT_QPA_PLATFORM
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the page test starts its own scheduler, which must run as root"
    exit 77
fi
for tool in /usr/sbin/cupsd lpadmin lpstat xdotool pdfimages pdfinfo Xvfb xauth; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (script/setup installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
at_exit "rm -rf '$work'"
# Two screens, each with its own display and cookie.
start_xserver 800x600x24
small="$DISPLAY $XAUTHORITY"
start_xserver 1920x1080x24
wide="$DISPLAY $XAUTHORITY"
/usr/bin/python3 "$here/print_page.py" "$binary" "$pagecheck" "$screenprobe" "$work" $small $wide
