// The keyboard: Tab visits the controls in the layout's order (the canvas walks its corners
// on the way), letters choose a corner, arrows move it, Escape drops it; readout changes are
// told through a polite live region, not once per step.
import { test } from "node:test";
import assert from "node:assert/strict";
import { withLesson, readout, settle } from "./lessonbrowser.mjs";

const focusNow = (page) => page.evaluate(() => {
  const el = document.activeElement.closest("[data-control]");
  const chosen = document.getElementById("gamen").getAttribute("aria-activedescendant");
  return el ? (el.id === "gamen" && chosen ? `gamen:${chosen}` : el.dataset.control) : document.activeElement.tagName;
});

test("Tab visits every control that can take the focus, in the layout's order", async () => {
  await withLesson({}, async ({ page }) => {
    const expected = await page.evaluate(() => window.lessonPage.core.table()
      .filter((r) => r.tab >= 0 && r.visible && (r.enabled || r.kind === "canvas"))
      .sort((a, b) => a.tab - b.tab).map((r) => r.id));
    const corners = [0, 1, 2, 3, 4, 5, 6].map((i) => `gamen:corner-${i}`);
    const walk = expected.flatMap((id) => (id === "gamen" ? ["gamen", ...corners] : [id]));
    const seen = [];
    for (let i = 0; i < walk.length; ++i) {
      await page.keyboard.press("Tab");
      await settle(page);
      seen.push(await focusNow(page));
    }
    assert.deepEqual(seen, walk);
    // And back: Shift+Tab from the next control lands on the canvas's last corner.
    await page.focus('[data-control="Command8"]');
    await page.keyboard.press("Shift+Tab");
    await settle(page);
    assert.equal(await focusNow(page), "gamen:corner-6");
  });
});

test("letters choose a corner, arrows move it, Escape drops it; each step is told", async () => {
  await withLesson({}, async ({ page }) => {
    await page.click('[data-control="Check2(0)"]');
    await page.focus("#gamen");
    await page.keyboard.press("a");
    await settle(page);
    const mark = () => page.evaluate(() => {
      const m = document.getElementById("focusmark");
      return m.hidden ? null : [parseFloat(m.style.left), parseFloat(m.style.top)];
    });
    assert.deepEqual(await mark(), [150, 225]);
    assert.equal(await page.evaluate(() => document.getElementById("corner-0").getAttribute("aria-label")),
      `頂点Ａ ${(await readout(page, 0)).trim()}度`);
    const before = await readout(page, 0);
    await page.keyboard.press("Shift+ArrowRight");
    await page.keyboard.press("ArrowDown");
    await settle(page);
    assert.deepEqual(await mark(), [160, 226]);
    assert.notEqual(await readout(page, 0), before);
    await page.waitForTimeout(300);
    assert.match(await page.evaluate(() => document.getElementById("speech").textContent), new RegExp(`∠Ａ ${(await readout(page, 0)).trim()}度`));
    await page.keyboard.press("Escape");
    await settle(page);
    assert.equal(await mark(), null);
    // Escape with nothing chosen is the browser's (it leaves full screen there).
    const taken = await page.evaluate(() => {
      const e = new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true });
      document.getElementById("gamen").dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(taken, false);
  });
});

test("a drag is told at most every 250 ms, and once more with its last values", async () => {
  await withLesson({}, async ({ page }) => {
    await page.click('[data-control="Check2(0)"]');
    await page.evaluate(() => {
      window.told = [];
      new MutationObserver(() => window.told.push([performance.now(), document.getElementById("speech").textContent]))
        .observe(document.getElementById("speech"), { childList: true, characterData: true, subtree: true });
    });
    const start = await page.evaluate(() => performance.now());
    await page.mouse.move(158, 273);
    await page.mouse.down();
    for (let i = 1; i <= 40; ++i) {
      await page.mouse.move(158 + i * 3, 273 + i);
      await page.waitForTimeout(15);
    }
    const beforeRelease = await page.evaluate(() => window.told.length);
    const end = await page.evaluate(() => performance.now());
    await page.mouse.up();
    await page.waitForTimeout(50);
    const told = await page.evaluate(() => window.told);
    const during = told.slice(0, beforeRelease);
    assert.ok(during.length <= Math.ceil((end - start) / 250) + 1, `${during.length} announcements during the drag`);
    assert.ok(during.length >= 1, "the drag is heard while it goes on");
    for (let i = 1; i < during.length; ++i) assert.ok(during[i][0] - during[i - 1][0] >= 240, "spaced");
    // The release tells at once what was still untold: nothing waits, and every row's last
    // mention is its value now.
    const waiting = await page.evaluate(() => [window.lessonPage.speech.changed.size, window.lessonPage.speech.timer]);
    assert.deepEqual(waiting, [0, null]);
    for (const [r, name] of [[0, "∠Ａ"], [1, "∠Ｂ"], [3, "∠Ｄ"]]) {
      const mentions = told.map(([, text]) => text.split("、").find((part) => part.startsWith(name))).filter(Boolean);
      assert.equal(mentions.at(-1), `${name} ${(await readout(page, r)).trim()}度`, `row ${r} told last as it is`);
    }
    assert.equal(await page.evaluate(() => document.getElementById("speech").getAttribute("aria-live")), "polite");
  });
});
