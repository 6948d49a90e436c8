// The one file is the whole lesson: opened from disk with the network refused, it asks for
// nothing but itself, stores nothing, and shows the window's caption as the document's title.
import { test } from "node:test";
import assert from "node:assert/strict";
import { withLesson, pageUrl, settle } from "./lessonbrowser.mjs";

test("opened from file:// offline, the page makes no request but for itself", async () => {
  await withLesson({}, async ({ page, requests, errors }) => {
    // Use it a little: a click, a drag, the grid.
    await page.click('[data-control="Command4"]');
    await page.mouse.move(158, 273);
    await page.mouse.down();
    await page.mouse.move(190, 300, { steps: 5 });
    await page.mouse.up();
    await settle(page);
    assert.deepEqual(requests.map((u) => u.split("#")[0]), [pageUrl]);
    assert.deepEqual(errors, []);
    assert.equal(await page.title(), "平行と合同の利用　by Orsath");
    const stored = await page.evaluate(() => ({
      cookie: document.cookie, local: localStorage.length, session: sessionStorage.length,
    }));
    assert.deepEqual(stored, { cookie: "", local: 0, session: 0 });
    // The recording itself works: a request the page did not make shows up.
    await page.evaluate(() => { new Image().src = "http://lesson.invalid/probe.png"; });
    await page.waitForTimeout(200);
    assert.ok(requests.some((u) => u.includes("probe.png")), "requests are recorded");
  });
});

test("the file names nothing outside itself", async () => {
  const fs = await import("node:fs");
  const { pagePath } = await import("./lessonbrowser.mjs");
  const html = fs.readFileSync(pagePath, "utf8");
  assert.doesNotMatch(html, /(?:src|href)\s*=\s*["']?(?:https?:)?\/\//i);
  assert.doesNotMatch(html, /url\(\s*["']?(?!data:)[a-z]+:/i);
  assert.doesNotMatch(html, /@import/i);
});
