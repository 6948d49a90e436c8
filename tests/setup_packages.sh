#!/usr/bin/env bash
# script/setup: its package lists (running needs no test tool; the print test's scheduler is a
# list of its own; nothing comes with its recommendations, CUPS would bring network daemons
# along), and how it installs as a user: through sudo, without the print test's packages
# (that test runs as root only), building only the program unless asked for the tests; and,
# with no sudo, the one command to run as root printed instead of a failure.
set -euo pipefail
setup=$1
run=$(bash "$setup" --list-run)
tests=$(bash "$setup" --list-tests)
print=$(bash "$setup" --list-print)
fail=0
bad() { echo "FAIL: $*"; fail=1; }
for p in xvfb xdotool libbenchmark-dev emscripten nodejs googletest chromium npm python3-fonttools; do
    grep -qx "$p" <<<"$run" && bad "run list holds the test package $p"
    grep -qx "$p" <<<"$tests" || bad "test list lacks $p"
done
for p in cups printer-driver-cups-pdf poppler-utils; do
    grep -qx "$p" <<<"$print" || bad "print test list lacks $p"
    grep -qx "$p" <<<"$run$tests" && bad "$p is installed beyond the print test"
done
for p in qt6-base-dev qt6-wayland qt6-translations-l10n fonts-ipafont-gothic fonts-ipafont-mincho; do
    grep -qx "$p" <<<"$run" || bad "run list lacks $p"
done
while read -r line; do
    case "$line" in
        *--no-install-recommends*) ;;
        *) bad "installs with recommendations: $line" ;;
    esac
done < <(grep -E 'apt-get[^|]* install' "$setup")

# A Debian system where nothing is installed, seen by a user: stubs in an otherwise empty PATH
# record what script/setup asks of apt-get, sudo and cmake.
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
for tool in bash dirname grep cat env nproc chmod rm; do
    ln -s "$(command -v "$tool")" "$stubs/$tool"
done
stub() { # NAME BODY
    printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$stubs/$1"
    chmod +x "$stubs/$1"
}
stub id '[ "$1" = -u ] && echo 1000'
stub dpkg-query 'exit 1'
stub apt-get 'echo "apt-get $*" >>"$LOG"'
stub cmake 'echo "cmake $*" >>"$LOG"'
attempt() { # ARGS...: runs script/setup; sets rc, out (standard output) and log
    : >"$stubs/log"
    set +e
    out=$(LOG="$stubs/log" PATH="$stubs" bash "$setup" "$@" 2>"$stubs/stderr")
    rc=$?
    set -e
    log=$(cat "$stubs/log")
}
all="$(echo $run $tests)"

# No sudo: the one line to run as root, and nothing tried.
attempt --tests
[ $rc -eq 1 ] || bad "without sudo: exit status $rc"
[ -z "$log" ] || bad "without sudo it still ran: $log"
grep -q "sudo: command not found" "$stubs/stderr" && bad "without sudo: $(cat "$stubs/stderr")"
[ "$(echo "$out" | grep -c .)" -eq 1 ] || bad "without sudo it does not print one line: $out"
[[ $out == "apt-get update && apt-get install -y --no-install-recommends $all" ]] \
    || bad "without sudo it prints: $out"

# With sudo: installs through it, then builds.
stub sudo 'echo "sudo $1" >>"$LOG"; exec "$@"'
attempt --tests
[ $rc -eq 0 ] || bad "with sudo: exit status $rc: $(cat "$stubs/stderr")"
grep -qx "sudo apt-get" <<<"$log" || bad "with sudo it does not use sudo: $log"
grep -qxF "apt-get install -y -qq --no-install-recommends $all" <<<"$log" \
    || bad "with sudo, --tests installs otherwise: $log"
grep -q "^cmake --build build -j" <<<"$log" || bad "--tests does not build everything: $log"
attempt
grep -qxF "apt-get install -y -qq --no-install-recommends $(echo $run)" <<<"$log" \
    || bad "with sudo, the program's packages are otherwise: $log"
grep -q "^cmake --build build --target polygon-angles -j" <<<"$log" \
    || bad "script/run's build is not the program alone: $log"

# As root: the print test's packages too, installed while a policy refuses every service start
# (the scheduler is not started), and the scheduler disabled as a service afterwards.
stub id '[ "$1" = -u ] && echo 0'
stub apt-get 'echo "apt-get $*" >>"$LOG"
[ "$1" != install ] || { "$LESSON_POLICY_RC" start cups; echo "policy-rc.d says $?" >>"$LOG"; }'
stub deb-systemd-helper 'echo "deb-systemd-helper $*" >>"$LOG"'
rm -f "$stubs/sudo"
export LESSON_POLICY_RC=$stubs/policy-rc.d
attempt --tests
[ $rc -eq 0 ] || bad "as root: exit status $rc: $(cat "$stubs/stderr")"
grep -q "sudo" <<<"$log" && bad "as root it uses sudo: $log"
want="apt-get install -y -qq --no-install-recommends $all $(echo $print)
policy-rc.d says 101
deb-systemd-helper disable cups.service cups.socket cups.path"
[ "$(grep -A2 "^apt-get install" <<<"$log")" = "$want" ] \
    || bad "as root, the scheduler is not kept off: $log"
[ ! -e "$LESSON_POLICY_RC" ] || bad "as root, the policy is left in place"

[ $fail -eq 0 ] && echo "1 passed, 0 failed"
exit $fail
