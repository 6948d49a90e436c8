#!/usr/bin/env bash
# The core library links the standard library and nothing else. Two ways it could not: the
# build declares a library for it (CMake's link list, written at configure time to LINKS), or
# its code calls one whatever the build says. For the second the whole archive, every object in
# it, is linked into a program with nothing but the compiler's own libraries: any call outside
# them is an undefined symbol, and the program may need no shared library beyond the C and
# C++ runtimes (and the sanitizers' in a sanitizer build).
set -euo pipefail
cxx=$1
archive=$2
links=$3
shift 3 # the rest: the link flags of this build
fail=0
# CMake marks a link made from another directory with ::@ entries: not libraries.
declared=$(grep -vE '^([[:space:]]*$|::@)' "$links" | sort -u || true)
if [ -n "$declared" ]; then
    echo "FAIL: the build links lesson-core to: $(echo $declared)"
    fail=1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'int main() { return 0; }' >"$work/main.cpp"
if ! "$cxx" "$@" -o "$work/alone" "$work/main.cpp" -Wl,--whole-archive "$archive" \
    -Wl,--no-whole-archive >"$work/log" 2>&1; then
    undefined=$(grep -oE "undefined reference to [\`'][^']*'" "$work/log" | sort -u || true)
    echo "FAIL: lesson-core alone does not link: $(grep -c . <<<"$undefined") symbols from elsewhere, such as"
    head -15 <<<"$undefined" | sed 's/^/  /'
    [ -n "$undefined" ] || head -15 "$work/log"
    exit 1
fi
needed=$(readelf -d "$work/alone" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
others=$(grep -vE '^(libstdc\+\+|libm|libgcc_s|libc|libasan|libubsan|ld-linux[^ ]*)\.so' <<<"$needed" || true)
if [ -n "$others" ]; then
    echo "FAIL: lesson-core needs $(echo $others)"
    fail=1
fi
[ $fail -eq 0 ] || exit 1
echo "lesson-core links alone, needing only $(echo $needed)"
