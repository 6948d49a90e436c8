// The canvas shows the core's pixels: 0xAARRGGBB words become the right colours (red and blue
// not swapped, always opaque), at one canvas pixel per device pixel.
import { test } from "node:test";
import assert from "node:assert/strict";
import { withLesson, settle } from "./lessonbrowser.mjs";

test("the conversion of the core's words to ImageData, for a table of words", async () => {
  await withLesson({}, async ({ page }) => {
    const out = await page.evaluate(() => {
      const words = [0xff112233, 0x00ff0000, 0xff00ff00, 0x800000ff, 0xffffff00, 0xff00ffff, 0xffc0c0c0, 0];
      const src = new Uint32Array(words);
      const dst = new Uint32Array(words.length);
      window.LessonWeb.convertPixels(src, dst, words.length, 0, 0, words.length, 1);
      return Array.from(new Uint8Array(dst.buffer));
    });
    const rows = [];
    for (let i = 0; i < out.length; i += 4) rows.push(out.slice(i, i + 4));
    assert.deepEqual(rows, [
      [0x11, 0x22, 0x33, 255], [255, 0, 0, 255], [0, 255, 0, 255], [0, 0, 255, 255],
      [255, 255, 0, 255], [0, 255, 255, 255], [192, 192, 192, 255], [0, 0, 0, 255],
    ]);
  });
});

// The colour the screen shows at a canvas point, read back from the page's own canvas.
function shown(page, x, y) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById("picture");
    const k = window.lessonPage.k;
    return Array.from(c.getContext("2d").getImageData(Math.floor(x * k), Math.floor(y * k), 1, 1).data);
  }, [x, y]);
}

for (const [ratio, viewport] of [[1, { width: 1024, height: 687 }], [2, { width: 1024, height: 687 }], [1, { width: 1920, height: 1080 }]]) {
  test(`the core's picture at ratio ${ratio}, ${viewport.width} x ${viewport.height}`, async () => {
    await withLesson({ ratio, viewport }, async ({ page }) => {
      const k = await page.evaluate(() => window.lessonPage.k);
      const size = await page.evaluate(() => {
        const px = window.lessonPage.core.pixels();
        return [px.width, px.height, document.getElementById("picture").width, document.getElementById("picture").height];
      });
      assert.deepEqual(size.slice(2), size.slice(0, 2), "the canvas is the core's image");
      assert.ok(Math.abs(size[0] - 846 * k) <= 1 && Math.abs(size[1] - 630 * k) <= 1, `${size} at k ${k}`);
      // Every pixel of the canvas is the core's word converted: sampled across the whole image.
      const mismatch = await page.evaluate(() => {
        const c = document.getElementById("picture");
        const px = window.lessonPage.core.pixels();
        window.lessonPage.canvas.drawPixels(px);
        const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
        for (let i = 0; i < px.data.length; i += 97) {
          const w = px.data[i];
          const want = [(w >>> 16) & 255, (w >>> 8) & 255, w & 255, 255];
          const got = [data[4 * i], data[4 * i + 1], data[4 * i + 2], data[4 * i + 3]];
          if (want.join() !== got.join()) return { i, want, got };
        }
        return null;
      });
      assert.equal(mismatch, null);
      // Inside each corner's fan, a little way along the bisector of its angle.
      assert.deepEqual(await shown(page, 163, 233), [255, 255, 0, 255], "A's yellow, not cyan");
      assert.deepEqual(await shown(page, 592, 113), [0, 255, 255, 255], "D's cyan, not yellow");
      assert.deepEqual(await shown(page, 400, 450), [192, 192, 192, 255], "the grey body");
      assert.deepEqual(await shown(page, 20, 600), [255, 255, 255, 255], "white outside");
    });
  });
}

test("a changed area is converted and drawn, the rest left as it was", async () => {
  await withLesson({}, async ({ page }) => {
    const out = await page.evaluate(() => {
      const view = window.lessonPage.canvas;
      const w = 846, h = 630;
      view.drawPixels({ width: w, height: h, data: new Uint32Array(w * h).fill(0xff0000ff), dirty: null });
      // New words everywhere, but only one area said to have changed.
      view.drawPixels({ width: w, height: h, data: new Uint32Array(w * h).fill(0xffff0000), dirty: [{ x: 10, y: 20, w: 30, h: 40 }] });
      const ctx = document.getElementById("picture").getContext("2d");
      const at = (x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data);
      return [at(10, 20), at(39, 59), at(40, 59), at(9, 20), at(10, 60)];
    });
    assert.deepEqual(out, [[255, 0, 0, 255], [255, 0, 0, 255], [0, 0, 255, 255], [0, 0, 255, 255], [0, 0, 255, 255]]);
  });
});

test("a drag's new picture arrives", async () => {
  await withLesson({}, async ({ page }) => {
    await page.mouse.move(158, 273); // corner A in the window
    await page.mouse.down();
    await page.mouse.move(258, 373, { steps: 4 });
    await page.mouse.up();
    await settle(page);
    assert.deepEqual(await shown(page, 260, 333), [255, 255, 0, 255], "A's fan went with it");
    assert.deepEqual(await shown(page, 163, 233), [255, 255, 255, 255], "and left its old place");
  });
});

test("the core's changed areas hold every pixel a drag changed, and far less than the whole", async () => {
  await withLesson({}, async ({ page }) => {
    const out = await page.evaluate(() => {
      const core = window.lessonPage.core;
      const before = core.pixels();
      const was = before.data.slice(); // a copy: the view is the core's own memory
      const width = before.width, height = before.height;
      // Corner P a little up and left: the triangle, its fans and the body near it change.
      core.pointer("down", 1, 425, 250);
      for (let i = 1; i <= 5; ++i) core.pointer("move", 1, 425 - 3 * i, 250 - 2 * i);
      core.pointer("up", 1, 410, 240);
      const after = core.pixels();
      if (after.dirty === null) return { all: true };
      const inside = (x, y) => after.dirty.some((r) => x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
      let changed = 0, missed = null;
      for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
          const i = y * width + x;
          if (after.data[i] === was[i]) continue;
          ++changed;
          if (!missed && !inside(x, y)) missed = [x, y];
        }
      const area = after.dirty.reduce((sum, r) => sum + r.w * r.h, 0);
      const again = core.pixels().dirty; // nothing new since
      return { all: false, changed, missed, area, whole: width * height, again };
    });
    assert.equal(out.all, false, "a drag reports its areas, not the whole image");
    assert.ok(out.changed > 100, `the drag changed ${out.changed} pixels`);
    assert.equal(out.missed, null, "every changed pixel lies in a reported area");
    assert.ok(out.area < out.whole / 4, `reported ${out.area} of ${out.whole} pixels`);
    assert.deepEqual(out.again, []);
  });
});
