// Any hands keep the page and its core whole: a long seeded run of random presses, moves and
// releases of every button (also far outside the canvas and past the page), keys and clicks on
// the tools, with the core's own invariants checked all along: no error in the page, the
// quadrilateral's readouts add up to 360 and the triangle's to 900 (the last of each is what
// is left of the sum), the picture whole.
import { test } from "node:test";
import assert from "node:assert/strict";
import { withLesson, settle } from "./lessonbrowser.mjs";

test("random hands, keys and tools keep the lesson whole", async () => {
  await withLesson({}, async ({ page, errors }) => {
    const out = await page.evaluate(() => {
      let seed = 20261230;
      const random = () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) / 2 ** 32);
      const pick = (list) => list[Math.floor(random() * list.length)];
      const core = window.lessonPage.core;
      const page = window.lessonPage;
      const tools = [["Command3", -1], ["Command5", -1], ["Command4", -1], ["Command7", -1], ["Command8", -1],
        ["Check3", -1], ["Check2", 0], ["Check2", 1], ["Check4", -1], ["Check1", 0], ["Check1", 3]];
      const keys = ["A", "D", "P", "R", "ArrowLeft", "ArrowDown", "Escape", "Delete", "Tab", "Backtab", "Space", "Enter", "Home", "End"];
      const place = () => pick([
        () => [random() * 846, random() * 630],
        () => [(random() - 0.5) * 4000, (random() - 0.5) * 4000],
        () => [(random() - 0.5) * 2e6, (random() - 0.5) * 2e6],
        () => [pick([150, 200, 700, 600, 425, 325, 525]) + random() * 4 - 2, pick([225, 500, 100, 250, 400]) + random() * 4 - 2],
      ])();
      const sum = (from, to) => {
        let s = 0;
        for (let r = from; r <= to; ++r) s += Number(core.caption("Label5", r));
        return s;
      };
      let held = 0;
      const bad = [];
      for (let step = 0; step < 4000; ++step) {
        const what = random();
        if (what < 0.55) {
          const [x, y] = place();
          core.pointer("move", held, x, y);
        } else if (what < 0.7) {
          const b = pick([1, 1, 1, 2, 4]);
          const [x, y] = place();
          if (held & b) { held &= ~b; core.pointer("up", b, x, y); } else { held |= b; core.pointer("down", b, x, y); }
        } else if (what < 0.8) {
          const [name, index] = pick(tools);
          core.click(name, index);
        } else if (what < 0.95) {
          core.canvasFocus(true);
          core.key(pick(keys), random() < 0.3 ? 1 : 0);
        } else if (what < 0.99) {
          core.click("Option1", Math.floor(random() * 12));
          core.click("Option2", Math.floor(random() * 5));
        } else {
          core.setScale(pick([1, 1.25, 1.572, 2, 3, 0.5])); // the window moved to another screen
        }
        page.sync();
        if (step % 50 === 0) {
          const px = core.pixels();
          if (px.data.length !== px.width * px.height) bad.push(`step ${step}: picture ${px.width} x ${px.height}`);
          page.frame();
        }
        const q = sum(0, 3), t = sum(4, 6);
        if (q !== 360 || t !== 900) bad.push(`step ${step}: sums ${q}, ${t}`);
        if (bad.length > 5) break;
      }
      if (held) core.pointer("up", held, 0, 0);
      core.setScale(page.k);
      page.sync();
      return bad;
    });
    assert.deepEqual(out, []);
    await settle(page);
    // Still the lesson: 初期画面 brings the start readouts back.
    await page.click('[data-control="Command1"]');
    await settle(page);
    const start = await page.evaluate(() => Array.from({ length: 4 }, (_, r) => window.lessonPage.core.caption("Label5", r).trim()));
    assert.deepEqual(start, ["95", "100", "76", "89"]);
    assert.deepEqual(errors, []);
  });
});
