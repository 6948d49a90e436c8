#!/usr/bin/env bash
# Prints through a real CUPS scheduler that this test starts (on a private socket, with its own
# configuration) and stops itself: the real binary under Xvfb, the name typed into the real
# prompt, one page to a cups-pdf printer, the page checked.
set -euo pipefail
binary=$1
pagecheck=$2
export LANG=C.UTF-8
unset QT_QPA_PLATFORM
[ -n "${XDG_RUNTIME_DIR:-}" ] || export XDG_RUNTIME_DIR="$(mktemp -d)"

for tool in /usr/sbin/cupsd lpadmin xdotool pdfinfo pdftoppm xvfb-run; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing $tool (script/setup installs it)" >&2; exit 1; }
done
if [ "$(id -u)" -ne 0 ]; then
    echo "the cups-pdf backend needs a scheduler running as root; run as root" >&2
    exit 1
fi

work=$(mktemp -d)
cupsd_pid=
cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work"/{etc,spool/tmp,cache,state,log}
# The filters run as an unprivileged user and must reach the spooled job.
chmod 755 "$work" "$work/spool" "$work/cache" "$work/state"
chmod 1777 "$work/spool/tmp"
cat >"$work/etc/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
SystemGroup root
CONF
/usr/sbin/cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER="$work/cups.sock"
for _ in $(seq 1 50); do [ -S "$CUPS_SERVER" ] && break; sleep 0.1; done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
if [ -f "$ppd" ]; then
    lpadmin -p LessonPDF -v cups-pdf:/ -E -P "$ppd" 2>/dev/null
else
    lpadmin -p LessonPDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
fi
lpadmin -d LessonPDF

# cups-pdf writes into the job owner's home, PDF/.
out_dir="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
mkdir -p "$out_dir"
before=$(ls "$out_dir" 2>/dev/null | sort)

xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    "$1" & app=$!
    trap "kill $app 2>/dev/null || true" EXIT
    wait_for() { for _ in $(seq 1 100); do xdotool search --name "$1" >/dev/null 2>&1 && return 0; sleep 0.1; done; return 1; }
    wait_for "平行と合同の利用" || { echo "the window did not map" >&2; exit 1; }
    sleep 0.5
    xdotool mousemove 892 660 click 1          # 印刷
    for _ in $(seq 1 50); do
        d=$(xdotool search --name "^印刷$" 2>/dev/null | head -n1 || true)
        [ -n "$d" ] && break
        sleep 0.1
    done
    [ -n "$d" ] || { echo "the name prompt did not appear" >&2; exit 1; }
    sleep 0.3
    xdotool type --delay 30 "Taro"
    xdotool key Return
    sleep 1
    kill -0 $app || { echo "the program ended while printing" >&2; exit 1; }
' _ "$binary"

pdf=
for _ in $(seq 1 150); do
    pdf=$(comm -13 <(echo "$before") <(ls "$out_dir" | sort) | grep '\.pdf$' | head -n1 || true)
    if [ -n "$pdf" ] && ! lpstat -o 2>/dev/null | grep -q LessonPDF; then break; fi
    sleep 0.2
done
[ -n "$pdf" ] || { echo "no page came out of the printer" >&2; tail -20 "$work/log/error_log" >&2 || true; exit 1; }
sleep 0.5
cp "$out_dir/$pdf" "$work/page.pdf"
rm -f "$out_dir/$pdf"

pages=$(pdfinfo "$work/page.pdf" | awk '/^Pages:/ {print $2}')
echo "pages: $pages"
[ "$pages" = 1 ] || { echo "expected one page" >&2; exit 1; }
pdftoppm -r 100 -png -singlefile "$work/page.pdf" "$work/page"
[ -z "${LESSON_KEEP_PAGE:-}" ] || cp "$work/page.png" "$LESSON_KEEP_PAGE"   # for a look by eye
"$pagecheck" "$work/page.png"
echo "1 passed, 0 failed"
