#!/usr/bin/env python3
"""Reads the running lesson window over AT-SPI: a few names, roles and states, then moves a
corner from the keyboard and waits for its angle to change on the bus."""
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    print("pyatspi is not installed", file=sys.stderr)
    sys.exit(77)

CAPTION = "平行と合同の利用　by Orsath"
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_frame(timeout):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            for j in range(app.childCount):
                top = app.getChildAtIndex(j)
                if top is not None and top.name == CAPTION:
                    return top
        time.sleep(0.2)
    return None


def by_name(root, name):
    for node, _ in walk(root):
        if node.name == name:
            return node
    return None


frame = find_frame(20)
if frame is None:
    print("the lesson window never appeared on the accessibility bus", file=sys.stderr)
    sys.exit(1)

check(frame.getRoleName() == "frame", "the window is a frame (%s)" % frame.getRoleName())


def tree_faults(root):
    """Every child's parent lists it at the index it reports; no object is met twice."""
    faults, met = [], set()
    todo = [root]
    while todo:
        node = todo.pop()
        if hash(node) in met:
            faults.append("%s met twice" % node.name)
            continue
        met.add(hash(node))
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                faults.append("%s: no child %d" % (node.name, i))
                continue
            if child.parent != node:
                faults.append("%s / %s: reports another parent" % (node.name, child.name))
            if child.getIndexInParent() != i:
                faults.append("%s / %s: listed at %d, reports %d"
                              % (node.name, child.name, i, child.getIndexInParent()))
            todo.append(child)
    return faults, len(met)


faults, count = tree_faults(frame)
check(not faults and count > 80,
      "the tree walks both ways over %d objects (%s)" % (count, "; ".join(faults[:5])))

for name, role in [("２つの図形の角の和を表示", "check box"), ("外側の図形の角の和を表示", "check box"),
                   ("太字 赤", "radio button"), ("細字 消しゴム", "radio button"),
                   ("直線の色 黒", "radio button"), ("直線3", "check box")]:
    node = by_name(frame, name)
    check(node is not None and node.getRoleName() == role,
          "%s is a %s (%s)" % (name, role, node.getRoleName() if node else "missing"))

grid = by_name(frame, "方眼")
check(grid is not None and not grid.getState().contains(pyatspi.STATE_CHECKED), "方眼 starts off")
# The bridge has no toggle button; a switch is a check box, whose state screen readers speak.
check(grid is not None and grid.getRoleName() == "check box",
      "方眼 is heard as a switch (%s)" % (grid.getRoleName() if grid else "missing"))

canvas = by_name(frame, "作図画面")
check(canvas is not None and canvas.getState().contains(pyatspi.STATE_FOCUSABLE),
      "the canvas is named and focusable")
corners = [canvas.getChildAtIndex(i).name for i in range(canvas.childCount)] if canvas else []
check(corners == ["頂点Ａ", "頂点Ｂ", "頂点Ｃ", "頂点Ｄ", "頂点Ｐ", "頂点Ｑ", "頂点Ｒ"],
      "the canvas's children are the seven corners (%s)" % corners)

# Show the outer readouts so the angles are told, switch the grid on, then move B.
box = by_name(frame, "外側の図形の角の和を表示")
box.queryAction().doAction(0)
grid.queryAction().doAction(0)
time.sleep(0.5)
on = grid.getState()
check(on.contains(pyatspi.STATE_CHECKED) and on.contains(pyatspi.STATE_PRESSED),
      "方眼 reports checked and pressed once on")

b = canvas.getChildAtIndex(1)
before = b.name
check(before.startswith("頂点Ｂ ") and before.endswith("度"),
      "B tells its angle in its name once shown (%s)" % before)
check("Value" in pyatspi.listInterfaces(b) and b.queryValue().currentValue == int(before[4:-1]),
      "the shown angle is B's value too")
check("Value" not in pyatspi.listInterfaces(canvas.getChildAtIndex(4)),
      "a corner whose readout is hidden has no value (%s)" % canvas.getChildAtIndex(4).name)
heard = []
pyatspi.Registry.registerEventListener(
    lambda e: heard.append((e.type, e.source.name.split(" ")[0] if e.source else None)),
    "object:property-change:accessible-name", "focus:", "object:state-changed:focused")
extents = b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
# No window manager gives the window the keyboard under Xvfb: take it, then the canvas.
subprocess.run(["xdotool", "search", "--name", CAPTION, "windowfocus", "--sync"], check=True)
canvas.queryComponent().grabFocus()
time.sleep(0.3)
subprocess.run(["xdotool", "key", "--delay", "100", "b", "shift+Right", "shift+Right", "shift+Right"],
               check=True)
from gi.repository import GLib
context = GLib.MainContext.default()
changed = False
for _ in range(50):
    while context.iteration(False):
        pass
    if b.name != before and any("accessible-name" in t and n == "頂点Ｂ" for t, n in heard):
        changed = True
        break
    time.sleep(0.1)
after = b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
check(changed, "the angle at B changed after the keys, with a name event (%s -> %s)"
      % (before, b.name))
check(any(n == "頂点Ｂ" and t == "focus:" for t, n in heard),
      "choosing B moved the focus to it (heard %s)" % sorted(set(heard)))
check(after.x == extents.x + 30 and after.y == extents.y,
      "B moved 30 px right (%d,%d -> %d,%d)" % (extents.x, extents.y, after.x, after.y))
check(b.getState().contains(pyatspi.STATE_SELECTED), "B is the selected corner")

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
