#!/usr/bin/env bash
# The checks themselves, on small trees made here: each fault they are for is found, and what
# only looks like one (a Qt name in a comment or a string, a vertex named QR, a file in a build
# directory or one git does not know) is not.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }
tree() { # NAME: an empty checkout
    rm -rf "${work:?}/$1"
    mkdir -p "$work/$1/src/core/base" "$work/$1/src/core/canvas" "$work/$1/src/desktop/window"
    git -C "$work/$1" init -q
}
put() { # TREE PATH LINE...
    local t=$1 p=$2
    shift 2
    mkdir -p "$(dirname "$work/$t/$p")"
    printf '%s\n' "$@" >"$work/$t/$p"
    git -C "$work/$t" add "$p"
}
expect() { # pass|fail CHECK TREE WHY
    local out rc=0
    out=$(bash "$here/$2.sh" "$work/$3" 2>&1) || rc=$?
    if [ "$1" = pass ] && [ $rc -ne 0 ]; then bad "$2 on $3 ($4): $out"; fi
    if [ "$1" = fail ] && [ $rc -eq 0 ]; then bad "$2 on $3 passes ($4): $out"; fi
    return 0
}

tree clean
put clean src/core/base/geometry.h '#pragma once' '// Rect keeps QRect'"'"'s conventions; Qt wraps it.' \
    '/* QImage' '   QPainter */' 'struct Rect { int QR = 0; int PQR = 1; };' \
    'inline const char *name() { return "QColor \" qRgb(1)"; }' 'inline int big() { return 1'"'"'000; }'
put clean src/core/canvas/image.h '#pragma once' '#include "core/base/geometry.h"' '#include <vector>'
put clean src/desktop/window/form.cpp '#include "core/canvas/image.h"' '#include <QWidget>' 'QWidget *w;'
mkdir -p "$work/clean/build/src/core/base"
printf '#include <QImage>\n' >"$work/clean/build/src/core/base/stray.cpp"
printf '#include <QImage>\nQImage i;\n' >"$work/clean/src/core/base/untracked.cpp"
expect pass core_no_qt clean "Qt's names only in comments and strings; untracked files"
expect pass folder_graph clean "desktop over core"
expect pass file_sizes clean "short files"

# Unpacked from a tarball, not a checkout: what lies there, build directories left out.
rm -rf "$work/clean/.git" "$work/clean/src/core/base/untracked.cpp"
mkdir -p "$work/clean/src/core/build-x"
printf '#include <QImage>\n' >"$work/clean/src/core/build-x/stray.cpp"
expect pass core_no_qt clean "no git, a build directory"
printf '#include <QImage>\n' >"$work/clean/src/core/base/new.cpp"
expect fail core_no_qt clean "no git, a source of the tree"

for code in '#include <QImage>' '#include <QtGui/QColor>' 'QColor c;' 'QIODevice *d;' \
            'int r = qRound(1.5);' 'auto k = Qt::red;' 'class A { Q_OBJECT };' 'qreal x;'; do
    tree qt
    put qt src/core/base/a.cpp '// fine' "$code"
    expect fail core_no_qt qt "$code"
done

tree up
put up src/core/base/a.cpp '#include "desktop/window/form.h"'
put up src/desktop/window/form.h '#pragma once'
expect fail folder_graph up "the core includes the desktop"
tree loop
put loop src/core/base/a.h '#include "core/canvas/b.h"'
put loop src/core/canvas/b.h '#pragma once'
put loop src/core/canvas/c.cpp '#include "../base/a.h"'
expect fail folder_graph loop "base and canvas include each other"
out=$(bash "$here/folder_graph.sh" "$work/loop" 2>&1 || true)
grep -q 'src/core/canvas/c.cpp:1' <<<"$out" || bad "the loop's include lines are not shown: $out"

tree long
put long src/core/base/ok.cpp $(seq 500)
expect pass file_sizes long "500 lines"
put long src/desktop/window/long.cpp $(seq 501)
expect fail file_sizes long "501 lines"
out=$(bash "$here/file_sizes.sh" "$work/long" 2>&1 || true)
[ "$(grep -c 'lines$' <<<"$out")" -eq 1 ] && grep -q 'long.cpp: 501 lines' <<<"$out" \
    || bad "the long file is not the one listed: $out"

[ $fail -eq 0 ] && echo "1 passed, 0 failed"
exit $fail
