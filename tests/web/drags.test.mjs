// The shared table of drags (tests/shared/drags.json, written from the core by a native
// program): the page shows the core's readouts, picture and letters at the start, and corner D
// dragged by mouse, pen and finger to each offset of the table gives exactly the table's
// readouts; the picture and the letters too where the hand moves in the table's own steps.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { withLesson, canvasToClient, settle } from "./lessonbrowser.mjs";
import { pictureFingerprint } from "./picturefingerprint.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const table = JSON.parse(fs.readFileSync(path.join(here, "..", "shared", "drags.json"), "utf8"));

// The ten readout captions as the page shows them, trimmed as a reader sees them.
function shownReadouts(page) {
  return page.evaluate(() => Array.from({ length: 10 }, (_, r) =>
    document.querySelector(`[data-control="Label5(${r})"]`).textContent.trim()));
}
const trimmed = (list) => list.map((s) => s.trim());

// Where the page shows the seven letters (A..D, P..R), canvas pixels: the core's places, and
// the text elements at them. The letters' places hang on their measured sizes, so this also
// holds the page's measure to the desktop's.
function shownLetters(page) {
  return page.evaluate(() => {
    const ids = ["Label2(0)", "Label2(1)", "Label2(2)", "Label2(3)", "Label8(0)", "Label8(1)", "Label8(2)"];
    const labels = window.lessonPage.core.overlays().labels;
    const host = document.getElementById("gamen").getBoundingClientRect();
    const s = window.lessonPage.s;
    return ids.map((id) => {
      const l = labels.find((x) => x.id === id);
      const r = document.querySelector(`#labels [data-label="${id}"]`).getBoundingClientRect();
      return { core: [l.left, l.top], shown: [Math.round((r.left - host.left) / s), Math.round((r.top - host.top) / s)] };
    });
  });
}

async function assertLetters(page, want, what) {
  for (const [i, l] of (await shownLetters(page)).entries()) {
    assert.deepEqual(l.core, want[i], `${what}: letter ${i} where the core puts it`);
    assert.deepEqual(l.shown, want[i], `${what}: letter ${i} shown there`);
  }
}

function shownFingerprint(page) {
  return page.evaluate(pictureFingerprint);
}

async function showAllReadouts(page) {
  for (const id of ["Check2(0)", "Check2(1)", "Check4"]) await page.click(`[data-control="${id}"]`);
  await settle(page);
}

test("the start readouts are the core's: every angle and the three sums", async () => {
  await withLesson({}, async ({ page }) => {
    await showAllReadouts(page);
    assert.deepEqual(await shownReadouts(page), trimmed(table.readoutsAtStart));
    assert.equal(await shownFingerprint(page), table.pictureAtStart, "the start picture");
    await assertLetters(page, table.lettersAtStart, "at the start");
    // The corners a screen reader reaches carry the same angles.
    const corners = await page.evaluate(() =>
      Array.from(document.querySelectorAll("#corners [role=img]"), (e) => e.getAttribute("aria-label")));
    const names = ["頂点Ａ", "頂点Ｂ", "頂点Ｃ", "頂点Ｄ", "頂点Ｐ", "頂点Ｑ", "頂点Ｒ"];
    assert.deepEqual(corners, names.map((n, i) => `${n} ${table.readoutsAtStart[i].trim()}度`));
    // The desktop's start figure: the quadrilateral's four angles make its sum, the
    // triangle's outer angles theirs.
    const v = table.readoutsAtStart.map(Number);
    assert.equal(v[0] + v[1] + v[2] + v[3], v[8]);
    assert.equal(v[4] + v[5] + v[6], v[7]);
    assert.equal(v[7] + v[8], v[9]);
  });
});

// Press at corner D's start place, move in the table's steps, let go at the offset.
function steps(dx, dy) {
  const [x0, y0] = table.start;
  const pts = [];
  for (let i = 0; i <= table.steps; ++i) pts.push([x0 + (dx * i) / table.steps, y0 + (dy * i) / table.steps]);
  return pts;
}

const hands = {
  async mouse(page, cdp, pts) {
    await page.mouse.move(pts[0].x, pts[0].y);
    await page.mouse.down();
    for (const p of pts.slice(1)) await page.mouse.move(p.x, p.y);
    await page.mouse.up();
  },
  async pen(page, cdp, pts) {
    const send = (type, p, extra = {}) => cdp.send("Input.dispatchMouseEvent",
      { type, x: p.x, y: p.y, pointerType: "pen", ...extra });
    await send("mouseMoved", pts[0]);
    await send("mousePressed", pts[0], { button: "left", buttons: 1, clickCount: 1 });
    for (const p of pts.slice(1)) await send("mouseMoved", p, { button: "left", buttons: 1 });
    await send("mouseReleased", pts.at(-1), { button: "left", buttons: 0, clickCount: 1 });
  },
  async touch(page, cdp, pts) {
    const send = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    await send("touchStart", [{ ...pts[0], id: 1 }]);
    for (const p of pts.slice(1)) await send("touchMove", [{ ...p, id: 1 }]);
    await send("touchEnd", []);
  },
};

for (const [hand, drag] of Object.entries(hands)) {
  for (const viewport of [{ width: 1024, height: 687 }, ...(hand === "touch" ? [{ width: 1920, height: 1080 }] : [])]) {
    test(`corner D dragged by ${hand} at ${viewport.width} x ${viewport.height} reads as the table`, async () => {
      await withLesson({ viewport, touch: true }, async ({ page, cdp }) => {
        const s = await page.evaluate(() => window.lessonPage.s);
        for (const row of table.drags) {
          await page.click('[data-control="Command1"]'); // the start figure again
          await settle(page);
          // Whole layout pixels only where the viewport's scale keeps them whole.
          const pts = await Promise.all(steps(row.dx, row.dy).map(([x, y]) => canvasToClient(page, x, y)));
          await drag(page, cdp, pts);
          await settle(page);
          const got = await shownReadouts(page);
          assert.deepEqual(got, trimmed(row.readouts), `${hand} by (${row.dx}, ${row.dy}) at s = ${s}`);
          // At s = 1, ratio 1, the canvas shows the core's own picture at scale 1, pixel for
          // pixel as the table's.
          if (s === 1)
            assert.equal(await shownFingerprint(page), row.picture, `${hand} by (${row.dx}, ${row.dy}): the picture`);
          // A finger's first moves are held back, so its path differs; the letters follow the
          // path's steps.
          if (hand !== "touch") await assertLetters(page, row.letters, `${hand} by (${row.dx}, ${row.dy})`);
        }
      });
    });
  }
}
