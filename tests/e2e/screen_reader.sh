#!/usr/bin/env bash
# Runs the real binary under Xvfb with a real screen reader (Orca) on a private D-Bus session
# and accessibility bus. Speech goes through a private speech-dispatcher whose only output
# module writes every utterance to a file instead of a sound card; screen_reader.py presses
# keys and finds what was said there.
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xserver.sh"
source "$here/accessibilitybus.sh"
export LANG=C.UTF-8
unset QT_QPA_PLATFORM

module=
for p in /usr/lib/speech-dispatcher-modules/sd_generic \
    /usr/lib/x86_64-linux-gnu/speech-dispatcher-modules/sd_generic; do
    [ -x "$p" ] && module=$p && break
done
if ! command -v orca >/dev/null || ! command -v speech-dispatcher >/dev/null || [ -z "$module" ] \
    || ! command -v Xvfb >/dev/null || ! find_accessibility_bus; then
    echo "no screen reader here (orca, speech-dispatcher, at-spi2-core, xdotool, xvfb): skipped"
    exit 77
fi

# Everything the screen reader and speech keep goes into one directory, removed at the end.
work=$(mktemp -d)
at_exit "rm -rf '$work'"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
spoken=$work/spoken.txt
: >"$spoken"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "logger" "sd_generic" "logger.conf"
DefaultModule logger
DefaultLanguage "ja"
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogDir "$work"
# Only the one started here: none may be spawned behind the test's back.
DisableAutoSpawn
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/logger.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $spoken"
GenericLanguage "ja" "ja" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ja" "MALE1" "ja"
AddVoice "en" "MALE1" "en"
CONF

start_xserver 1280x1024x24
status=0
dbus-run-session -- bash -c '
    "$1" --launch-immediately >/dev/null 2>&1 & bus=$!
    speech-dispatcher -s -t 0 -C "$XDG_CONFIG_HOME/speech-dispatcher" >/dev/null 2>&1 & speech=$!
    app= reader=
    stop() {
        # The screen reader first, so it does not look for speech once speech is gone.
        kill $reader 2>/dev/null || true
        for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 $reader 2>/dev/null || break; sleep 0.2; done
        # The children of the bus launcher first, then the launcher itself with TERM (killed, it
        # would leave its bus daemon running).
        pkill -TERM -P $bus 2>/dev/null || true
        kill $app $speech $bus 2>/dev/null || true
        sleep 0.5
        kill -9 $reader $app $speech 2>/dev/null || true
        wait 2>/dev/null || true
    }
    trap stop EXIT
    sleep 0.5
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$2" & app=$!
    orca -u "$XDG_CONFIG_HOME/orca" --debug-file="$6/orca-debug.txt" >/dev/null 2>&1 & reader=$!
    "$3" "$4" "$5"
' _ "$atspi_launcher" "$binary" "$atspi_python" "$here/screen_reader.py" "$spoken" "$work" || status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "--- all that was said:"
    cat "$spoken"
fi
exit "$status"
