# What the tests that read the lesson over a private accessibility bus need of the system,
# found in one place. Sourced:
#
#   source "$(dirname "$0")/accessibilitybus.sh"
#   find_accessibility_bus || { echo "no accessibility bus here (...): skipped"; exit 77; }
#   dbus-run-session -- ... "$atspi_launcher" --launch-immediately ... "$atspi_python" script.py
#
# Sets atspi_launcher (the bus launcher of at-spi2-core, where Debian puts it now or put it
# before) and atspi_python (a Python with the pyatspi bindings: the system's first, since a
# Python of the user's may lack them). Fails when either is missing, or dbus-run-session or
# xdotool is not installed.

find_accessibility_bus() {
    local p
    atspi_launcher= atspi_python=
    for p in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [ -x "$p" ] && atspi_launcher=$p && break
    done
    for p in /usr/bin/python3 python3; do
        "$p" -c 'import pyatspi' 2>/dev/null && atspi_python=$p && break
    done
    [ -n "$atspi_launcher" ] && [ -n "$atspi_python" ] \
        && command -v dbus-run-session >/dev/null && command -v xdotool >/dev/null
}
