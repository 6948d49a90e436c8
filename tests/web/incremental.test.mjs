// The page draws only what changed: the overlay records and corners it keeps are the core's,
// and what it shows after drags, tools and toggles (the overlay layer's pixels, the labels, the
// corners, the picture put together from changed areas) is what a fresh drawing of the core's
// records and image shows. The controls follow a drag a frame at a time, ending on the core's
// values.
import { test } from "node:test";
import assert from "node:assert/strict";
import { withLesson, settle, canvasToClient } from "./lessonbrowser.mjs";

// In the page: every way the page's drawing differs from a drawing made afresh.
function differences() {
  const lp = window.lessonPage, core = lp.core, bad = [];
  const same = (what, a, b) => { if (JSON.stringify(a) !== JSON.stringify(b)) bad.push(`${what}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`); };
  // The records the page keeps against the core's own.
  const ov = core.overlays(), all = core.lesson.overlaySnapshot(), d = all.data;
  same("counts", [ov.lines.length, ov.shapes.length, ov.labels.length], [all.lineCount, all.shapeCount, all.labelCount]);
  for (let n = 0, i = 0; n < all.lines + all.shapes; ++n, i += 8) {
    const r = n < all.lines ? ov.lines[d[i]] : ov.shapes[d[i]];
    const kept = n < all.lines ? [r.x1, r.y1, r.x2, r.y2, r.colour, r.width, r.visible ? 1 : 0]
      : [r.left, r.top, r.width, r.height, r.colour, r.penWidth, r.visible ? 1 : 0];
    same(`record ${n}`, kept, Array.from(d.slice(i + 1, i + 8)));
  }
  for (const l of all.labels) same(`label ${l.index}`, { index: l.index, ...ov.labels[l.index] }, l);
  const corners = core.corners(), fresh = core.lesson.cornerSnapshot();
  same("corners", [corners.selected, corners.summary, corners.items],
    [fresh.selected, fresh.summary, fresh.items.map(({ index, ...c }) => c)]);
  // A fresh view of the same records.
  const host = document.createElement("div");
  host.innerHTML = '<canvas id="picture"></canvas><canvas id="overlay"></canvas><div id="labels"></div><div id="corners"></div><div id="focusmark"></div>';
  const view = new window.LessonWeb.CanvasView(host);
  view.setScale(lp.k);
  view.drawOverlays(ov);
  const focused = document.activeElement === lp.host;
  view.showCorners(corners, focused);
  const pixels = (c) => c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  const shown = lp.canvas.overlay, a = pixels(shown), b = pixels(host.querySelector("#overlay"));
  same("overlay size", [shown.width, shown.height], [view.overlay.width, view.overlay.height]);
  let off = 0;
  for (let i = 0; i < a.length && i < b.length; ++i) if (a[i] !== b[i]) ++off;
  if (off) bad.push(`${off} overlay bytes differ`);
  const spans = (layer) => [...layer.children].map((s) => [s.dataset.label, s.textContent, s.style.cssText, s.hidden])
    .sort((x, y) => (x[0] < y[0] ? -1 : 1));
  same("labels", spans(lp.canvas.labelLayer), spans(view.labelLayer));
  const items = (layer) => [...layer.children].map((c) => [c.id, c.getAttribute("aria-label"), c.style.cssText]);
  same("corner items", items(lp.canvas.cornerLayer), items(view.cornerLayer));
  same("chosen corner", lp.host.getAttribute("aria-activedescendant"), host.getAttribute("aria-activedescendant"));
  if (corners.summary) same("summary", lp.host.getAttribute("aria-description"), host.getAttribute("aria-description"));
  const mark = (m) => (m.hidden ? [true] : [false, m.style.left, m.style.top]);
  same("focus mark", mark(lp.canvas.mark), mark(view.mark));
  // The picture: every pixel the core's word.
  const px = core.pixels(), p = pixels(lp.canvas.picture);
  let wrong = 0;
  for (let i = 0; i < px.data.length; ++i) {
    const w = px.data[i];
    if (p[4 * i] !== ((w >>> 16) & 255) || p[4 * i + 1] !== ((w >>> 8) & 255) || p[4 * i + 2] !== (w & 255)) ++wrong;
  }
  if (wrong) bad.push(`${wrong} picture pixels differ`);
  return bad;
}

async function drag(page, from, to, button = "left", steps = 9) {
  const a = await canvasToClient(page, ...from), b = await canvasToClient(page, ...to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down({ button });
  await page.mouse.move(b.x, b.y, { steps });
  await page.mouse.up({ button });
}

const click = (page, id) => page.click(`[data-control="${id}"]`);

// Each step as a pupil takes it; the drawing is compared after every one.
const steps = [
  ["drag D", (page) => drag(page, [600, 100], [700, 40])],
  ["grid on", (page) => click(page, "Command4")],
  ["drag A under the grid", (page) => drag(page, [150, 225], [100, 300])],
  ["auxiliary lines A and B", async (page) => { await click(page, "Command8"); await click(page, "Command7"); }],
  ["drag P with the auxiliary lines", (page) => drag(page, [325, 250], [360, 330])],
  ["a straight line drawn", async (page) => { await click(page, "Command5"); await drag(page, [60, 560], [780, 420]); }],
  ["its box unticked", (page) => click(page, "Check1(0)")],
  ["a memo stroke", async (page) => { await click(page, "Command3"); await drag(page, [80, 80], [300, 160], "left", 15); }],
  ["the eraser held", async (page) => {
    const a = await canvasToClient(page, 200, 120), b = await canvasToClient(page, 260, 150);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down({ button: "right" });
    await page.mouse.move(b.x, b.y, { steps: 5 });
  }],
  ["the eraser let go", (page) => page.mouse.up({ button: "right" })],
  ["the keyboard on the canvas", async (page) => {
    await page.focus("#gamen");
    for (const k of ["KeyB", "ArrowRight", "ArrowRight", "Shift+ArrowDown"]) await page.keyboard.press(k);
  }],
  ["the keyboard gone", (page) => click(page, "Command4")],
  ["初期画面", (page) => click(page, "Command1")],
];

for (const ratio of [1, 2]) {
  test(`drawn step by step is drawn afresh, at ratio ${ratio}`, async () => {
    await withLesson({ ratio }, async ({ page, errors }) => {
      assert.deepEqual(await page.evaluate(differences), [], "the start");
      for (const [name, step] of steps) {
        await step(page);
        await settle(page);
        assert.deepEqual(await page.evaluate(differences), [], name);
      }
      assert.deepEqual(errors, []);
    });
  });
}

test("several moves in one frame: the readouts show the core's last values", async () => {
  await withLesson({}, async ({ page }) => {
    const readouts = () => page.evaluate(() => {
      const core = window.lessonPage.core;
      return Array.from({ length: 10 }, (_, r) => [document.querySelector(`[data-control="Label5(${r})"]`).textContent,
        core.caption("Label5", r)]);
    });
    const start = (await readouts()).map(([, core]) => core);
    const seen = [];
    for (const [dx, dy] of [[40, -30], [-120, 90], [7, 3]]) {
      // Moves as a fast hand sends them, all between two frames.
      await page.evaluate(([dx, dy]) => {
        const send = window.lessonPage.pointer.send;
        send("down", 1, 600, 100);
        for (let i = 1; i <= 25; ++i) send("move", 1, 600 + (dx * i) / 25, 100 + (dy * i) / 25);
      }, [dx, dy]);
      await settle(page);
      seen.push(await readouts());
      await page.evaluate(([dx, dy]) => window.lessonPage.pointer.send("up", 1, 600 + dx, 100 + dy), [dx, dy]);
      seen.push(await readouts());
      await click(page, "Command1");
    }
    for (const rows of seen) for (const [shown, core] of rows) assert.equal(shown, core);
    // The drags did change them.
    assert.notDeepEqual(seen[0].map(([, core]) => core), start);
  });
});
