// What a screen reader meets: the controls under their Japanese names with their states, the
// canvas with its corners and their angles, the panel's texts beside their boxes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { withLesson, settle } from "./lessonbrowser.mjs";

test("the page's accessibility tree, in reading order", async () => {
  await withLesson({}, async ({ page }) => {
    await page.click('[data-control="Check2(0)"]');
    await page.click('[data-control="Command4"]');
    await settle(page);
    const tree = (await page.locator("body").ariaSnapshot()).split("\n").map((l) => l.trim());
    const expected = [
      "- text: 多角形の性質の利用",
      '- button "直線"',
      '- radio "直線の色 黒" [checked] [disabled]',
      '- checkbox "直線1"',
      '- radio "細字 消しゴム" [disabled]',
      '- button "初期画面"',
      '- application "作図画面":',
      '- img "頂点Ａ 95度"',
      '- img "頂点Ｐ"',
      '- button "方眼" [pressed]',
      "- text: 外側の図形の角の和 360",
      '- img "度": °',
      '- checkbox "外側の図形の角の和を表示" [checked]',
      "- text: ∠Ａ 95",
      '- checkbox "内側の図形の角の和を表示"',
      '- checkbox "画面を消さない nonClear"',
      '- button "印刷"',
      '- button "終了"',
    ];
    let at = 0;
    for (const line of expected) {
      const i = tree.indexOf(line, at);
      assert.ok(i >= 0, `"${line}" after line ${at} in\n${tree.join("\n")}`);
      at = i + 1;
    }
    // Hidden readouts are not read.
    assert.ok(!tree.some((l) => l.startsWith("- text: ∠Ｐ")), "the inner readouts are hidden");
  });
});
