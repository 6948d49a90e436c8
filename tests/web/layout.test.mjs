// The window in the page: every control of the table is a real control at its layout rectangle
// with its caption; the whole client area scales to the viewport, centred, nothing cut off.
import { test } from "node:test";
import assert from "node:assert/strict";
import { withLesson, settle } from "./lessonbrowser.mjs";

// Every control's place as the page shows it, with what the table says of it.
function placements(page) {
  return page.evaluate(() => {
    const client = document.getElementById("client").getBoundingClientRect();
    const s = window.lessonPage.s;
    return window.lessonPage.core.table().filter((r) => r.kind !== "window").map((r) => {
      const el = document.querySelector(`[data-control="${r.id}"]`);
      const b = el.getBoundingClientRect();
      const input = el.querySelector("input");
      return {
        id: r.id, kind: r.kind, autoSize: r.autoSize, alignRight: r.alignRight, place: r.place,
        caption: r.caption, visible: r.visible,
        tag: el.tagName.toLowerCase(), type: input ? input.type : null,
        shown: (el.querySelector(".caption") || el).textContent,
        rect: { x: (b.left - client.left) / s, y: (b.top - client.top) / s, w: b.width / s, h: b.height / s },
        client: { left: b.left, top: b.top, right: b.right, bottom: b.bottom },
        clipped: el.tagName === "BUTTON" && el.scrollWidth > el.clientWidth + 1,
      };
    });
  });
}

const near = (a, b) => Math.abs(a - b) < 0.51;

// At scale 1: each control is the element of its kind with its caption, at its rectangle.
function assertAtRectangles(rows) {
  const kinds = { button: ["button", null], check: ["label", "checkbox"], option: ["label", "radio"],
    label: ["span", null], canvas: ["div", null] };
  for (const r of rows) {
    assert.deepEqual([r.tag, r.type], kinds[r.kind], r.id);
    if (r.kind !== "canvas") assert.equal(r.shown, r.caption, `${r.id} caption`);
    if (!r.autoSize) {
      for (const k of ["x", "y", "w", "h"]) assert.ok(near(r.rect[k], r.place[k]), `${r.id} ${k}: ${r.rect[k]} != ${r.place[k]}`);
      continue;
    }
    // An auto-sized label is as large as its caption, from its corner; a right-aligned one
    // keeps its right edge.
    assert.ok(near(r.rect.y, r.place.y), `${r.id} y`);
    if (r.alignRight) assert.ok(near(r.rect.x + r.rect.w, r.place.x + r.place.w), `${r.id} right edge`);
    else assert.ok(near(r.rect.x, r.place.x), `${r.id} x`);
    // A shown caption is laid out: its box is not empty.
    if (r.visible && r.caption !== "") assert.ok(r.rect.w > 0 && r.rect.h > 0, `${r.id} laid out`);
  }
}

test("every control has the table's font and colours", async () => {
  await withLesson({}, async ({ page }) => {
    const wrong = await page.evaluate(() => {
      const css = (c) => `rgb(${(c >> 16) & 255}, ${(c >> 8) & 255}, ${c & 255})`;
      const out = [];
      for (const r of window.lessonPage.core.table()) {
        if (r.kind === "window" || r.kind === "canvas") continue;
        const el = document.querySelector(`[data-control="${r.id}"]`);
        const st = getComputedStyle(el);
        const want = {
          size: `${Math.round((r.font.points || 9) * 4 / 3 * 100) / 100}px`,
          weight: r.font.bold ? "700" : "400",
          face: r.font.face === "mincho" ? "Lesson Mincho" : "Lesson Gothic",
          colour: r.kind === "label" || r.textColour ? css(r.textColour) : st.color,
          background: r.kind === "label" ? (r.background === null ? "rgba(0, 0, 0, 0)" : css(r.background)) : st.backgroundColor,
        };
        const got = {
          size: `${Math.round(parseFloat(st.fontSize) * 100) / 100}px`, weight: st.fontWeight,
          face: st.fontFamily.split(",")[0].replace(/"/g, "").trim(), colour: st.color, background: st.backgroundColor,
        };
        if (JSON.stringify(want) !== JSON.stringify(got)) out.push({ id: r.id, want, got });
      }
      return out;
    });
    assert.deepEqual(wrong, []);
  });
});

test("at 1024 x 687 the scale is 1 and every control lies at its layout rectangle", async () => {
  await withLesson({}, async ({ page }) => {
    const fit = await page.evaluate(() => {
      const r = document.getElementById("client").getBoundingClientRect();
      return { s: window.lessonPage.s, x: r.left, y: r.top, w: r.width, h: r.height };
    });
    assert.deepEqual(fit, { s: 1, x: 0, y: 0, w: 1024, h: 687 });
    const rows = await placements(page);
    const count = (kind) => rows.filter((r) => r.kind === kind).length;
    assert.deepEqual(["button", "option", "check", "label", "canvas"].map(count), [8, 17, 11, 33, 1]);
    assertAtRectangles(rows);
    // The canvas's pixels are one per layout pixel here.
    const size = await page.evaluate(() => [document.getElementById("picture").width, document.getElementById("picture").height]);
    assert.deepEqual(size, [846, 630]);
  });
});

test("the readouts that start hidden lie at their rectangles once shown", async () => {
  await withLesson({}, async ({ page }) => {
    const hidden = (await placements(page)).filter((r) => !r.visible).map((r) => r.id);
    assert.ok(hidden.length > 20, `${hidden.length} start hidden`);
    // The panel's boxes that show the angles' sums and values.
    for (const id of ["Check2(0)", "Check2(1)", "Check4"]) await page.click(`[data-control="${id}"] input`);
    await settle(page);
    const rows = await placements(page);
    assert.deepEqual(rows.filter((r) => hidden.includes(r.id) && !r.visible).map((r) => r.id), []);
    assertAtRectangles(rows);
  });
});

// A large screen, a phone held upright, a tiny window, a screen of pixel ratio 2.
for (const [width, height, ratio] of [[1920, 1080, 1], [390, 844, 3], [300, 200, 1], [1366, 768, 2]]) {
  test(`at ${width} x ${height} (ratio ${ratio}) the lesson fits, centred, nothing cut off`, async () => {
    await withLesson({ viewport: { width, height }, ratio }, async ({ page }) => {
      const s = Math.min(width / 1024, height / 687);
      const fit = await page.evaluate(() => {
        const r = document.getElementById("client").getBoundingClientRect();
        return { s: window.lessonPage.s, x: r.left, y: r.top, w: r.width, h: r.height,
          scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight };
      });
      assert.ok(Math.abs(fit.s - s) < 1e-9, `scale ${fit.s}`);
      assert.ok(near(fit.w, 1024 * s) && near(fit.h, 687 * s));
      assert.ok(near(fit.x, (width - fit.w) / 2) && near(fit.y, (height - fit.h) / 2), "centred");
      assert.ok(fit.scrollW <= width && fit.scrollH <= height, "nothing to scroll to");
      for (const r of await placements(page)) {
        if (!r.visible) continue;
        const c = r.client;
        assert.ok(c.left >= -0.5 && c.top >= -0.5 && c.right <= width + 0.5 && c.bottom <= height + 0.5,
          `${r.id} inside the viewport`);
        assert.ok(!r.clipped, `${r.id}'s caption fits its button`);
        if (!r.autoSize)
          for (const k of ["x", "y", "w", "h"]) assert.ok(Math.abs(r.rect[k] - r.place[k]) < 1, `${r.id} ${k} scaled`);
      }
      // Crisp: the overlays have one pixel per device pixel, the picture is the core's image,
      // drawn at k as on the desktop, never below the layout's own resolution (a smaller
      // screen shows it scaled down).
      const k = s * ratio;
      const size = await page.evaluate(() => [document.getElementById("picture").width,
        document.getElementById("overlay").width, window.lessonPage.core.pixels().width]);
      assert.equal(size[1], Math.round(846 * k));
      assert.equal(size[0], size[2], "the picture is the core's image");
      assert.ok(Math.abs(size[0] - 846 * Math.max(1, k)) <= 1, `picture ${size[0]} at k ${k}`);
    });
  });
}

test("a resize during the lesson fits it again", async () => {
  await withLesson({}, async ({ page }) => {
    await page.setViewportSize({ width: 2048, height: 1374 });
    await page.waitForFunction(() => window.lessonPage.s === 2);
    await page.waitForFunction(() => document.getElementById("picture").width === 1692);
  });
});
