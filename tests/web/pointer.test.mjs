// Hands on the picture: mouse, pen and finger give the core the same press, moves and release
// in canvas layout pixels; a finger drags without scrolling or zooming the page, a second
// finger is ignored, and a finger held still is the right button's wipe.
import { test } from "node:test";
import assert from "node:assert/strict";
import { withLesson, recordPointer, pointerCalls, canvasToClient, readout, settle } from "./lessonbrowser.mjs";

// A drag from corner A (150, 225) by (+40, +30) in canvas pixels, in 4 steps.
const path = [[150, 225], [160, 232.5], [170, 240], [180, 247.5], [190, 255]];

async function clientPath(page) {
  return Promise.all(path.map(([x, y]) => canvasToClient(page, x, y)));
}

const drags = {
  async mouse(page) {
    const pts = await clientPath(page);
    await page.mouse.move(pts[0].x, pts[0].y);
    await page.mouse.down();
    for (const p of pts.slice(1)) await page.mouse.move(p.x, p.y);
    await page.mouse.up();
  },
  async pen(page, cdp) {
    const pts = await clientPath(page);
    const send = (type, p, extra = {}) => cdp.send("Input.dispatchMouseEvent",
      { type, x: p.x, y: p.y, pointerType: "pen", ...extra });
    await send("mouseMoved", pts[0]);
    await send("mousePressed", pts[0], { button: "left", buttons: 1, clickCount: 1 });
    for (const p of pts.slice(1)) await send("mouseMoved", p, { button: "left", buttons: 1 });
    await send("mouseReleased", pts.at(-1), { button: "left", buttons: 0, clickCount: 1 });
  },
  async touch(page, cdp) {
    const pts = await clientPath(page);
    const send = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    await send("touchStart", [{ ...pts[0], id: 1 }]);
    for (const p of pts.slice(1)) await send("touchMove", [{ ...p, id: 1 }]);
    await send("touchEnd", []);
  },
};

// What the core is told, whichever the device, at each of these sizes.
for (const viewport of [{ width: 1024, height: 687 }, { width: 1920, height: 1080 }, { width: 390, height: 844 }]) {
  test(`mouse, pen and touch drag a corner alike at ${viewport.width} x ${viewport.height}`, async () => {
    const seen = {};
    for (const [device, drag] of Object.entries(drags)) {
      await withLesson({ viewport, touch: true }, async ({ page, cdp }) => {
        await page.click('[data-control="Check2(0)"]'); // the outer readouts show
        const before = await readout(page, 0);
        await recordPointer(page);
        await page.evaluate(() => {
          window.cancels = 0;
          document.getElementById("gamen").addEventListener("pointercancel", () => window.cancels++);
        });
        await drag(page, cdp);
        await settle(page);
        const calls = (await pointerCalls(page)).filter((c) => !(c[0] === "move" && c[1] === 0));
        // The browser is told not to pan or zoom under a finger on the canvas (its synthetic
        // touches in headless mode do neither anyway, so the rule itself is checked too).
        const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale,
          window.cancels, getComputedStyle(document.getElementById("gamen")).touchAction]);
        assert.deepEqual(scroll, [0, 0, 1, 0, "none"], `${device}: no scroll, no zoom, no cancel`);
        assert.notEqual(await readout(page, 0), before, `${device}: the angle at A changed`);
        seen[device] = { calls: calls.map(([k, b, x, y]) => [k, b, Math.round(x), Math.round(y)]), angle: await readout(page, 0) };
      });
    }
    const expected = [["down", 1, 150, 225], ...path.slice(1).map(([x, y]) => ["move", 1, Math.round(x), Math.round(y)]),
      ["up", 1, 190, 255]];
    assert.deepEqual(seen.mouse.calls, expected, "mouse");
    assert.deepEqual(seen.pen.calls, expected, "pen");
    // A finger's first moves within a few pixels of where it came down are held back (it may
    // be a long press): it is pressed where it began and moves on from there.
    const t = seen.touch.calls;
    assert.deepEqual(t[0], expected[0], "touch: pressed where it began");
    assert.deepEqual(t.at(-1), expected.at(-1), "touch: released where it ended");
    assert.deepEqual(t.slice(1, -1), expected.slice(-1 - (t.length - 2), -1), "touch: the moves after the slop");
    assert.equal(seen.touch.angle, seen.mouse.angle);
    assert.equal(seen.pen.angle, seen.mouse.angle);
  });
}

test("a second finger is ignored while the first one drags", async () => {
  await withLesson({ touch: true }, async ({ page, cdp }) => {
    await recordPointer(page);
    const a = await canvasToClient(page, 150, 225);
    const far = await canvasToClient(page, 600, 100);
    const send = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    await send("touchStart", [{ ...a, id: 1 }]);
    await send("touchMove", [{ x: a.x + 20, y: a.y, id: 1 }]);
    // A second finger comes down on D and moves, as in a pinch.
    await send("touchStart", [{ x: a.x + 20, y: a.y, id: 1 }, { ...far, id: 2 }]);
    await send("touchMove", [{ x: a.x + 30, y: a.y, id: 1 }, { x: far.x - 50, y: far.y + 50, id: 2 }]);
    await send("touchMove", [{ x: a.x + 30, y: a.y, id: 1 }]); // the second finger lifts
    await send("touchMove", [{ x: a.x + 40, y: a.y, id: 1 }]);
    await send("touchEnd", []);
    await settle(page);
    const calls = await pointerCalls(page);
    assert.deepEqual(calls, [["down", 1, 150, 225], ["move", 1, 170, 225], ["move", 1, 180, 225],
      ["move", 1, 190, 225], ["up", 1, 190, 225]]);
    const view = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
    assert.deepEqual(view, [0, 0, 1]);
  });
});

test("a finger held still is the right button's wipe; a tap is a left click", async () => {
  await withLesson({ touch: true }, async ({ page, cdp }) => {
    await recordPointer(page);
    const p = await canvasToClient(page, 400, 300);
    const send = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    await send("touchStart", [{ ...p, id: 1 }]);
    await send("touchMove", [{ x: p.x + 3, y: p.y + 3, id: 1 }]); // within the slop
    await page.waitForTimeout(800);
    await send("touchMove", [{ x: p.x + 60, y: p.y, id: 1 }]); // spent: no drag after the wipe
    await send("touchEnd", []);
    assert.deepEqual(await pointerCalls(page), [["down", 2, 400, 300], ["up", 2, 400, 300]]);

    await page.evaluate(() => { window.pointerCalls = []; });
    await send("touchStart", [{ ...p, id: 3 }]);
    await send("touchEnd", []);
    assert.deepEqual(await pointerCalls(page), [["down", 1, 400, 300], ["up", 1, 400, 300]]);
  });
});

test("a mouse's buttons keep the lesson's numbers; hover moves hold none", async () => {
  await withLesson({}, async ({ page }) => {
    await recordPointer(page);
    const p = await canvasToClient(page, 300, 300);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down({ button: "right" });
    await page.mouse.up({ button: "right" });
    await page.mouse.down({ button: "middle" });
    await page.mouse.up({ button: "middle" });
    const calls = await pointerCalls(page);
    assert.deepEqual(calls, [["move", 0, 300, 300], ["down", 2, 300, 300], ["up", 2, 300, 300],
      ["down", 4, 300, 300], ["up", 4, 300, 300]]);
    // A click on the canvas leaves the keyboard's focus where it was.
    assert.notEqual(await page.evaluate(() => document.activeElement.id), "gamen");
  });
});

test("a cancelled pointer lets go where it was; a resize during a drag keeps it going", async () => {
  await withLesson({}, async ({ page, errors }) => {
    await recordPointer(page);
    // The browser takes a mouse gesture away: the held button comes up where it last was.
    await page.evaluate(() => {
      const g = document.getElementById("gamen");
      const at = (type, x, y, buttons) => g.dispatchEvent(new PointerEvent(type, {
        pointerId: 7, pointerType: "mouse", isPrimary: true, button: type === "pointermove" ? -1 : 0,
        buttons, clientX: 8 + x, clientY: 48 + y, bubbles: true, cancelable: true }));
      at("pointerdown", 100, 100, 1);
      at("pointermove", 110, 105, 1);
      at("pointercancel", 500, 500, 0);
      // A held-back touch that is cancelled tells the core nothing.
      g.dispatchEvent(new PointerEvent("pointerdown", { pointerId: 8, pointerType: "touch", isPrimary: true,
        button: 0, buttons: 1, clientX: 300, clientY: 300, bubbles: true }));
      g.dispatchEvent(new PointerEvent("pointercancel", { pointerId: 8, pointerType: "touch", isPrimary: true,
        clientX: 300, clientY: 300, bubbles: true }));
    });
    assert.deepEqual(await pointerCalls(page), [["down", 1, 100, 100], ["move", 1, 110, 105], ["up", 1, 110, 105]]);

    await page.evaluate(() => { window.pointerCalls = []; });
    await page.mouse.move(158, 273);
    await page.mouse.down();
    await page.mouse.move(170, 280);
    await page.setViewportSize({ width: 512, height: 344 }); // s = 0.5 from now on
    await page.waitForFunction(() => window.lessonPage.s === 0.5);
    const p = await canvasToClient(page, 200, 300);
    await page.mouse.move(p.x, p.y);
    await page.mouse.up();
    const calls = await pointerCalls(page);
    assert.deepEqual(calls.at(-2), ["move", 1, 200, 300]);
    assert.deepEqual(calls.at(-1), ["up", 1, 200, 300]);
    assert.deepEqual(errors, []);
  });
});
