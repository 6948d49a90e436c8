// The commands a page does its own way: 終了 (a page cannot close its tab), full screen, and the
// overlays the core lays over its picture (the grid).
import { test } from "node:test";
import assert from "node:assert/strict";
import { withLesson, readout, settle, pageUrl } from "./lessonbrowser.mjs";

test("終了 brings the start picture back with a note on how to end", async () => {
  await withLesson({}, async ({ page }) => {
    await page.click('[data-control="Check2(0)"]');
    const start = await readout(page, 0);
    await page.mouse.move(158, 273);
    await page.mouse.down();
    await page.mouse.move(220, 320, { steps: 3 });
    await page.mouse.up();
    assert.notEqual(await readout(page, 0), start);
    await page.click('[data-control="Command2"]');
    await settle(page);
    const after = await page.evaluate(() => ({
      note: document.getElementById("endnote").hidden ? null : document.getElementById("endnote").textContent,
      role: document.getElementById("endnote").getAttribute("role"),
      checked: document.querySelector('[data-control="Check2(0)"] input').checked,
    }));
    assert.deepEqual(after, { note: "画面を最初に戻しました。終わるときは、このタブを閉じてください。", role: "status", checked: false });
    await page.click('[data-control="Check2(0)"]');
    assert.equal(await readout(page, 0), start, "the figure is back at its start");
    assert.equal(await page.evaluate(() => document.getElementById("endnote").hidden), true, "the note goes with the next action");
  });
});

test("F11 asks for full screen where the page may have it; #full-screen at the first action", async () => {
  for (const [url, keys, expected] of [[pageUrl, ["F11"], 1], [`${pageUrl}#full-screen`, [], 1]]) {
    await withLesson({ url }, async ({ page }) => {
      await page.evaluate(() => {
        window.asked = 0;
        document.documentElement.requestFullscreen = () => { window.asked++; return Promise.resolve(); };
        Object.defineProperty(document, "fullscreenEnabled", { value: true });
      });
      for (const k of keys) await page.keyboard.press(k);
      if (!keys.length) await page.mouse.click(950, 400); // the first action on the page
      assert.equal(await page.evaluate(() => window.asked), expected, url);
    });
  }
});

test("方眼 lays the grid over the picture, in grey, one device pixel wide at every ratio", async () => {
  for (const ratio of [1, 2]) {
    await withLesson({ ratio }, async ({ page }) => {
      const at = (x, y) => page.evaluate(([x, y]) => Array.from(document.getElementById("overlay").getContext("2d")
        .getImageData(x, y, 1, 1).data), [x, y]);
      const k = ratio;
      assert.deepEqual(await at(25 * k, 610 * k), [0, 0, 0, 0], "no grid before");
      await page.click('[data-control="Command4"]');
      await settle(page);
      assert.deepEqual(await at(25 * k, 610 * k), [192, 192, 192, 255], `ratio ${ratio}: the line at x = 25`);
      assert.deepEqual(await at(25 * k + Math.round(k), 610 * k), [0, 0, 0, 0], `ratio ${ratio}: and no wider`);
      assert.equal(await page.evaluate(() => document.querySelector('[data-control="Command4"]').style.fontWeight), "bold");
      assert.equal(await page.evaluate(() => document.querySelector('[data-control="Command4"]').getAttribute("aria-pressed")), "true");
    });
  }
});
