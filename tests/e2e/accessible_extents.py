#!/usr/bin/env python3
"""Under a scale factor, reads where the accessibility bus says the lesson's window, canvas,
a button and a corner lie, and compares that with where the X server shows them, in the
screen's pixels: a magnifier follows these places.
Arguments: the window's X geometry as X Y WIDTH HEIGHT."""
import sys
import time

try:
    import pyatspi
except ImportError:
    print("pyatspi is not installed", file=sys.stderr)
    sys.exit(77)

CAPTION = "平行と合同の利用　by Orsath"
wx, wy, ww, wh = (int(v) for v in sys.argv[1:5])
failures = []
checks = 0


def check(ok, what):
    global checks
    checks += 1
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_frame(timeout):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            for j in range(app.childCount if app is not None else 0):
                top = app.getChildAtIndex(j)
                if top is not None and top.name == CAPTION:
                    return top
        time.sleep(0.2)
    return None


def by_name(root, name):
    return next((n for n in walk(root) if n.name == name), None)


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def near(got, want, slack):
    return all(abs(g - w) <= slack for g, w in zip(got, want))


frame = find_frame(20)
if frame is None:
    print("FAIL no frame on the bus")
    sys.exit(1)
# The layout fills the window at s screen pixels per layout pixel, centred.
s = min(ww / 1024, wh / 687)
ox, oy = wx + (ww - round(1024 * s)) / 2, wy + (wh - round(687 * s)) / 2


def placed(x, y, w, h):
    return (ox + x * s, oy + y * s, w * s, h * s)


got = extents(frame)
check(near(got, (wx, wy, ww, wh), 1), "window %s at its X place %s" % (got, (wx, wy, ww, wh)))
for name, place in (("作図画面", (8, 48, 846, 630)), ("初期画面", (936, 8, 81, 33))):
    node = by_name(frame, name)
    if node is None:
        check(False, name + " on the bus")
        continue
    got, want = extents(node), placed(*place)
    check(near(got, want, 3), "%s %s where it is shown %s" % (name, got, tuple(round(v) for v in want)))
canvas = by_name(frame, "作図画面")
corner = by_name(frame, "頂点Ｂ")
if canvas is not None and corner is not None:
    cx, cy, cw, ch = extents(canvas)
    x, y, w, h = extents(corner)
    # Corner B starts at (200, 500) on the canvas.
    centre = (x + w / 2, y + h / 2)
    want = (cx + 200 * s, cy + 500 * s)
    check(abs(centre[0] - want[0]) <= 3 and abs(centre[1] - want[1]) <= 3,
          "corner B centred at %s where it is shown %s" % (centre, want))

print("%d passed, %d failed" % (checks - len(failures), len(failures)))
sys.exit(1 if failures else 0)
