#!/usr/bin/env bash
# The printed page from the real binary on two screens, 800 x 600 and 1920 x 1080, through a
# private CUPS scheduler and cups-pdf (print_page.py): both pages are the same, at 300 dpi across
# the sheet, stored without loss. The scheduler must run as root: as another user it is skipped.
set -euo pipefail
binary=$1
pagecheck=$2
screenprobe=$3
here=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8
unset QT_QPA_PLATFORM
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the page test starts its own scheduler, which must run as root"
    exit 77
fi
for tool in /usr/sbin/cupsd lpadmin lpstat xdotool pdfimages Xvfb; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (script/setup installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/print_page.py" "$binary" "$pagecheck" "$screenprobe" "$work"
