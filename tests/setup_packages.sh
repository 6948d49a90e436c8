#!/usr/bin/env bash
# script/setup's two package lists: running needs no test tool, and nothing is installed with
# its recommendations (CUPS would bring network daemons along).
set -euo pipefail
setup=$1
run=$(bash "$setup" --list-run)
tests=$(bash "$setup" --list-tests)
fail=0
for p in xvfb xdotool cups printer-driver-cups-pdf poppler-utils libbenchmark-dev; do
    if grep -qx "$p" <<<"$run"; then echo "run list holds the test package $p"; fail=1; fi
    grep -qx "$p" <<<"$tests" || { echo "test list lacks $p"; fail=1; }
done
for p in qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic fonts-ipafont-mincho; do
    grep -qx "$p" <<<"$run" || { echo "run list lacks $p"; fail=1; }
done
while read -r line; do
    case "$line" in
        *--no-install-recommends*) ;;
        *) echo "installs with recommendations: $line"; fail=1 ;;
    esac
done < <(grep -E 'apt-get[^|]* install' "$setup")
[ $fail -eq 0 ] && echo "1 passed, 0 failed"
exit $fail
