#!/usr/bin/env bash
# script/leftovers: a command's processes that outlive it fail the run and are ended, however
# they were detached; what ends in time, and what ran before the command, are not counted.
set -euo pipefail
leftovers=$1
tag="lesson-leftover-$$"   # in each sleep's arguments, to find exactly ours
fail=0
check() { # NAME WANT_STATUS WANT_NAMED COMMAND (a bash script; sleeps carry $tag)
    local name=$1 want=$2 named=$3 out rc
    set +e
    out=$(TAG=$tag "$leftovers" "$name" bash -c "$4" 2>&1)
    rc=$?
    set -e
    [ $rc -eq "$want" ] || { echo "FAIL: $name: exit status $rc, not $want: $out"; fail=1; }
    if [ "$named" = yes ]; then
        grep -q "left running by $name" <<<"$out" && grep -q "$tag" <<<"$out" \
            || { echo "FAIL: $name: the process left is not named: $out"; fail=1; }
    elif [ -n "$out" ]; then
        echo "FAIL: $name: says $out"; fail=1
    fi
    if pgrep -f "$tag" >/dev/null; then
        echo "FAIL: $name: a process is still running"; pgrep -af "$tag"; fail=1
        pkill -f "$tag" || true
    fi
}
# A sleep whose command line carries the tag: exec -a keeps it out of the shell's own.
sleep_cmd='exec -a "sleep-$TAG" sleep'

check "a clean command" 0 no 'true'
check "a failing command" 3 no 'exit 3'
check "a background process" 1 yes "($sleep_cmd 300) & exit 0"
check "a process in its own session" 1 yes "setsid bash -c '$sleep_cmd 300' & exit 0"
check "a double fork" 1 yes "( ( $sleep_cmd 300 ) & ) ; exit 0"
check "a process that ignores TERM" 1 yes "(trap '' TERM; $sleep_cmd 300) & exit 0"
check "the failure is kept" 4 yes "($sleep_cmd 300) & exit 4"
check "a process ending within the grace" 0 no "($sleep_cmd 1) & exit 0"
# Running before the command, so not its to end.
exec -a "lesson-older-$$" sleep 300 &
before=$!
check "a process older than the command" 0 no 'true'
kill $before
wait $before 2>/dev/null || true
[ $fail -eq 0 ] && echo "1 passed, 0 failed"
exit $fail
