#!/usr/bin/env python3
"""Drives the lesson from the keyboard while a real screen reader runs, and finds what it
said in the file its speech goes to: a readout box, a switch of the tool row, the canvas and
its corners, an angle as it changes."""
import re
import subprocess
import sys
import time

CAPTION = "平行と合同の利用"
spoken_file = sys.argv[1]
failures = []


def spoken():
    with open(spoken_file, encoding="utf-8", errors="replace") as f:
        return f.read()


def wait_for(pattern, since, timeout=8.0):
    """The speech after offset since, once it matches pattern (or whatever came in time)."""
    end = time.time() + timeout
    while True:
        said = spoken()[since:]
        if re.search(pattern, said) or time.time() > end:
            return said
        time.sleep(0.1)


def press(keys, pattern, what, timeout=8.0):
    since = len(spoken())
    for key in keys.split():
        subprocess.run(["xdotool", "key", key], check=True)
        time.sleep(0.35)
    said = wait_for(pattern, since, timeout)
    ok = re.search(pattern, said) is not None
    heard = " / ".join(line.strip() for line in said.splitlines() if line.strip())
    print(("ok   " if ok else "FAIL ") + "%s: %s -> %s" % (what, keys, heard))
    if not ok:
        failures.append(what)


# The screen reader speaks the window and its focused control once it has found them.
end = time.time() + 30
while time.time() < end and CAPTION not in spoken():
    subprocess.run(["xdotool", "search", "--name", CAPTION, "windowfocus", "--sync"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
if CAPTION not in spoken():
    print("the screen reader never spoke the window:\n" + spoken(), file=sys.stderr)
    sys.exit(1)
wait_for(r"直線 check box", 0)
time.sleep(1)

# A switch of the tool row: its state on focus and on change.
press("Tab Tab Tab Tab Tab Tab Tab Tab", r"メモ check box not checked", "メモ on focus")
press("space", r"(?m)^checked", "メモ switched on")
press("space", r"not checked", "メモ switched off")
# The canvas tells what it holds; a corner, its readout hidden, has no angle.
press("Tab Tab", r"作図画面 canvas[\s\S]*道具 なし、直線 0本、方眼 非表示、メモ なし", "the canvas")
press("Tab", r"頂点A image", "corner A, its readout hidden")
# Past the last corner to the panel: the grid switch, then a readout box.
press("Tab Tab Tab Tab Tab Tab Tab Tab Tab", r"方眼 check box not checked", "方眼 on focus")
press("space", r"(?m)^checked", "方眼 switched on")
press("Tab", r"外側の図形の角の和を表示 check box not checked", "the outer readout box")
press("space", r"(?m)^checked", "the outer readout box ticked")
# Back with Shift+Tab: into the canvas on its last corner, and on backwards.
press("shift+Tab shift+Tab shift+Tab shift+Tab", r"作図画面 canvas[\s\S]*頂点R image",
      "Shift+Tab into the canvas")
press("shift+Tab", r"頂点Q image", "Shift+Tab walks back to Q")
# Escape gives up the corner: the canvas again, the grid now in what it holds.
press("Escape", r"作図画面 canvas[\s\S]*道具 なし、直線 0本、方眼 表示、メモ なし", "the canvas with the grid")
# A corner whose readout is shown speaks its angle, and again as it changes.
press("a", r"頂点A 95度 image", "corner A with its angle")
press("shift+Right", r"頂点A 98度", "corner A moved 10 px right")

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
