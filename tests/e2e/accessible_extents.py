#!/usr/bin/env python3
"""Reads where the accessibility bus says every object of the lesson's window lies, in the
screen's pixels (a magnifier follows these places, a screen reader's review by pointer asks
the bus what lies at a point).

    accessible_extents.py X Y WIDTH HEIGHT dump FILE
        at a scale of 1, where the bus is told the program's own pixels: writes every
        object's place to FILE as the reference;
    accessible_extents.py X Y WIDTH HEIGHT compare FILE RATIO
        under a scale factor: every object must lie at RATIO times its reference place, and
        the window, canvas, a button and a corner where the layout puts them on the screen.

X Y WIDTH HEIGHT is the window's geometry as the X server shows it. Both modes ask the bus
what lies at the middle of every object and expect that object back."""
import json
import sys
import time

try:
    import pyatspi
except ImportError:
    print("pyatspi is not installed", file=sys.stderr)
    sys.exit(77)

CAPTION = "平行と合同の利用　by Orsath"
wx, wy, ww, wh = (int(v) for v in sys.argv[1:5])
mode, reference = sys.argv[5], sys.argv[6]
ratio = float(sys.argv[7]) if mode == "compare" else 1.0
failures = []
checks = 0


def check(ok, what):
    global checks
    checks += 1
    if not ok:
        print("FAIL " + what)
        failures.append(what)


def walk(node, path=()):
    yield path, node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, path + (i,))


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


def extents(node):
    try:
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return None  # no place at all
    return (e.x, e.y, e.width, e.height)


def near(got, want, slack):
    return all(abs(g - w) <= slack for g, w in zip(got, want))


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def label(node, path):
    return "%s '%s' (%s)" % (node.getRoleName(), node.name, "/".join(map(str, path)) or "frame")


def path_of(node, frame):
    path = []
    while node is not None and node != frame:
        index = node.getIndexInParent()
        if index < 0:
            return None
        path.insert(0, index)
        node = node.parent
    return tuple(path) if node is not None else None


frame = find_frame(20)
if frame is None:
    print("FAIL no frame on the bus")
    sys.exit(1)

got = extents(frame)
check(near(got, (wx, wy, ww, wh), 1), "window %s at its X place %s" % (got, (wx, wy, ww, wh)))
objects = [(path, node) for path, node in walk(frame)]
check(len(objects) > 60, "the tree has %d objects" % len(objects))

if mode == "dump":
    places = {}
    for path, node in objects:
        places["/".join(map(str, path))] = {
            "role": node.getRoleName(), "name": node.name, "showing": showing(node),
            "extents": extents(node)}
    with open(reference, "w", encoding="utf-8") as f:
        json.dump({"window": (wx, wy, ww, wh), "places": places}, f, ensure_ascii=False)
    want_of = {}
    for path, node in objects:
        place = places["/".join(map(str, path))]
        if place["showing"]:
            check(place["extents"] is not None, "%s has a place" % label(node, path))
            if place["extents"] is not None:
                want_of[path] = tuple(place["extents"])
else:
    with open(reference, encoding="utf-8") as f:
        ref = json.load(f)
    rx, ry = ref["window"][:2]
    places = ref["places"]
    check(len(places) == len(objects),
          "%d objects as at a scale of 1 (%d)" % (len(objects), len(places)))
    want_of = {}
    for path, node in objects:
        key = "/".join(map(str, path))
        r = places.get(key)
        if r is None or r["role"] != node.getRoleName() or r["name"] != node.name:
            check(False, "%s is the same object as at a scale of 1 (%s)" % (label(node, path), r))
            continue
        check(r["showing"] == showing(node), "%s shows as at a scale of 1" % label(node, path))
        if not r["showing"]:
            continue
        if r["extents"] is None:
            continue  # told at a scale of 1
        x, y, w, h = r["extents"]
        want = (wx + (x - rx) * ratio, wy + (y - ry) * ratio, w * ratio, h * ratio)
        want_of[path] = want
        got = extents(node)
        check(near(got, want, 2), "%s at %s, shown at %s" % (
            label(node, path), got, tuple(round(v) for v in want)))

    # The layout fills the window at s screen pixels per layout pixel, centred: a few objects
    # against the layout itself, so that a fault of both runs alike is seen too.
    s = min(ww / 1024, wh / 687)
    ox, oy = wx + (ww - round(1024 * s)) / 2, wy + (wh - round(687 * s)) / 2
    named = {node.name: node for _, node in objects}
    for name, (x, y, w, h) in (("作図画面", (8, 48, 846, 630)), ("初期画面", (936, 8, 81, 33))):
        node = named.get(name)
        want = (ox + x * s, oy + y * s, w * s, h * s)
        check(node is not None and near(extents(node), want, 3), "%s where the layout puts it %s"
              % (name, tuple(round(v) for v in want)))
    canvas, corner = named.get("作図画面"), named.get("頂点Ｂ")
    if canvas is not None and corner is not None:
        cx, cy, _, _ = extents(canvas)
        x, y, w, h = extents(corner)
        # Corner B starts at (200, 500) on the canvas.
        centre, want = (x + w / 2, y + h / 2), (cx + 200 * s, cy + 500 * s)
        check(near(centre, want, 3), "corner B centred at %s, shown at %s" % (centre, want))

# What lies at the middle of an object's place is that object: the deepest one there, as a
# pointer-driven review asks. A group lies under its members, the canvas under its corners.
leaves = [(path, node) for path, node in objects
          if path and node.childCount == 0 and path in want_of and want_of[path][2] > 0]
frame_component = frame.queryComponent()
for path, node in leaves:
    x, y, w, h = want_of[path]
    px, py = round(x + w / 2), round(y + h / 2)
    hit = frame_component.getAccessibleAtPoint(px, py, pyatspi.DESKTOP_COORDS)
    hit_path = path_of(hit, frame) if hit is not None else None
    check(hit_path == path, "at (%d, %d), the middle of %s, the bus finds %s" % (
        px, py, label(node, path), label(hit, hit_path or ()) if hit is not None else "nothing"))

print("%s: %d objects, %d checks passed, %d failed"
      % (mode, len(objects), checks - len(failures), len(failures)))
sys.exit(1 if failures else 0)
