// The one file is the whole lesson: opened from disk with the network refused, it asks for
// nothing but itself, stores nothing, and shows the window's caption as the document's title.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { execFileSync } from "node:child_process";
import { withLesson, pageUrl, pagePath, settle } from "./lessonbrowser.mjs";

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

test("the captions are drawn in the page's own faces, loaded from inside the file", async () => {
  await withLesson({}, async ({ page }) => {
    const faces = await page.evaluate(async () => {
      await document.fonts.ready;
      return [...document.fonts].map((f) => [f.family.replace(/"/g, ""), f.status]).sort();
    });
    assert.deepEqual(faces, [["Lesson Gothic", "loaded"], ["Lesson Mincho", "loaded"]]);
    // Every text the page shows has its every character in the faces it carries (checked in
    // the fonts' own character maps: a browser quietly falls back to the system's faces).
    const shown = await page.evaluate(() => window.lessonPage.core.table().map((r) => r.caption)
      .concat([...document.querySelectorAll("#nameprompt h2, #nameprompt button")].map((e) => e.textContent),
        [window.LessonWeb.EndNote, "名前：", "名前を入力してください。", "名前を入力しないと印刷できません。"]).join(""));
    assert.deepEqual(missingGlyphs("Lesson Gothic", shown), []);
    assert.deepEqual(missingGlyphs("Lesson Mincho", "ＡＢＣDＰＱＲ"), []);
  });
});

// The characters of text that the named face inside the page has no glyph for.
function missingGlyphs(family, text) {
  const html = fs.readFileSync(pagePath, "utf8");
  const rule = new RegExp(`<script type="font/woff2" data-family="${family}">([A-Za-z0-9+/=]+)</script>`).exec(html);
  assert.ok(rule, `${family} is in the page`);
  const script = "import base64, io, sys\n" +
    "from fontTools.ttLib import TTFont\n" +
    "data, text = sys.stdin.read().split('\\n', 1)\n" +
    "cmap = TTFont(io.BytesIO(base64.b64decode(data))).getBestCmap()\n" +
    "print(''.join(sorted({c for c in text if ord(c) not in cmap and (not c.isspace() or c == '\\u3000')})))\n";
  const out = execFileSync("/usr/bin/python3", ["-c", script], { input: `${rule[1]}\n${text}`, encoding: "utf8" });
  return [...out.trim()];
}

test("the file names nothing outside itself", async () => {
  const html = fs.readFileSync(pagePath, "utf8");
  assert.doesNotMatch(html, /(?:src|href)\s*=\s*["']?(?:https?:)?\/\//i);
  assert.doesNotMatch(html, /url\(\s*["']?(?!data:)[a-z]+:/i);
  assert.doesNotMatch(html, /@import/i);
});
