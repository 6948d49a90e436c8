#!/usr/bin/env python3
# Reads the running lesson's controls through the accessibility tree and checks that every
# button, check box and option button lies wholly on a screen of the given size.
import sys
import time

import pyatspi

width, height = int(sys.argv[1]), int(sys.argv[2])
KINDS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON}
EXPECTED_BUTTONS = {"直線", "メモ", "初期画面", "補助線Ａ", "補助線B", "方眼", "印刷", "終了"}


def find_lesson():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and "平行と合同の利用" in (window.name or ""):
                return window
    return None


def controls(node, found):
    for child in node:
        if child is None:
            continue
        if child.getRole() in KINDS:
            found.append(child)
        controls(child, found)
    return found


window = None
for _ in range(100):
    window = find_lesson()
    if window is not None:
        break
    time.sleep(0.1)
if window is None:
    print("the lesson window did not appear in the accessibility tree", file=sys.stderr)
    sys.exit(1)

found = []
for _ in range(50):
    found = controls(window, [])
    if len(found) >= 36:  # 8 buttons, 10 boxes, 17 option buttons and the tree's settling
        break
    time.sleep(0.1)

failed = 0
buttons = set()
for c in found:
    e = c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    on_screen = e.x >= 0 and e.y >= 0 and e.x + e.width <= width and e.y + e.height <= height
    # The buttons that switch a mode are heard as check boxes.
    if c.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX):
        buttons.add(c.name)
    if not on_screen or e.width <= 0 or e.height <= 0:
        failed += 1
        print(f"off screen: {c.getRoleName()} {c.name!r} at {e.x},{e.y} {e.width}x{e.height}",
              file=sys.stderr)
    else:
        print(f"on screen: {c.getRoleName()} {c.name!r} at {e.x},{e.y} {e.width}x{e.height}")

missing = EXPECTED_BUTTONS - buttons
if missing:
    failed += 1
    print(f"buttons not found: {sorted(missing)}", file=sys.stderr)
if len(found) < 35:
    failed += 1
    print(f"only {len(found)} controls found", file=sys.stderr)
print(f"{len(found) - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
