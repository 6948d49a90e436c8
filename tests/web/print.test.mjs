// 印刷: the name prompt is a modal dialog with the prompt's texts; the name goes on the canvas
// as text (never markup) and the browser's print dialog opens; the print media is one
// landscape page holding just the lesson, with the name on it.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { withLesson, settle } from "./lessonbrowser.mjs";

async function interceptPrint(page) {
  await page.evaluate(() => {
    window.printed = 0;
    window.print = () => { window.printed++; };
  });
}

const nameLabel = (page) => page.evaluate(() => {
  const span = document.querySelector('#labels [data-label="Label7"]');
  return { text: span.textContent, children: span.children.length, hidden: span.hidden };
});

async function askName(page) {
  await page.click('[data-control="Command6"]');
  await page.waitForSelector("#nameprompt[open]");
  return page.evaluate(() => ({
    title: document.getElementById("nameprompt-title").textContent,
    lines: [...document.querySelectorAll("#nameprompt-message p")].map((p) => p.textContent),
    buttons: [...document.querySelectorAll("#nameprompt button")].map((b) => b.textContent),
    focused: document.activeElement.id,
    modal: document.querySelector("#nameprompt").matches(":modal"),
  }));
}

test("the prompt's texts; a name with markup is shown as text, then the print dialog", async () => {
  await withLesson({}, async ({ page, errors }) => {
    await interceptPrint(page);
    assert.deepEqual(await askName(page), {
      title: "印刷",
      lines: ["名前を入力してください。", "", "名前を入力しないと印刷できません。"],
      buttons: ["OK", "キャンセル"],
      focused: "nameprompt-name",
      modal: true,
    });
    const name = '<b>太郎</b><img src=x onerror="window.injected=1">&amp;';
    await page.fill("#nameprompt-name", name);
    await page.click("#nameprompt-ok");
    await page.waitForFunction(() => window.printed === 1);
    assert.deepEqual(await nameLabel(page), { text: "名前：" + name, children: 0, hidden: false });
    assert.equal(await page.evaluate(() => document.querySelectorAll("#client b, #client img").length), 0);
    assert.equal(await page.evaluate(() => window.injected), undefined);
    assert.deepEqual(errors, []);
  });
});

test("cancel, Escape and an empty name print nothing and change nothing", async () => {
  await withLesson({}, async ({ page }) => {
    await interceptPrint(page);
    for (const way of ["cancel", "escape", "empty"]) {
      await askName(page);
      await page.fill("#nameprompt-name", way === "empty" ? "" : "花子");
      if (way === "cancel") await page.click("#nameprompt-cancel");
      else if (way === "escape") await page.keyboard.press("Escape");
      else await page.keyboard.press("Enter");
      await page.waitForSelector("#nameprompt:not([open])", { state: "attached" });
      await settle(page);
      assert.equal(await page.evaluate(() => window.printed), 0, way);
      assert.deepEqual(await nameLabel(page), { text: "", children: 0, hidden: true }, way);
    }
  });
});

test("any name keeps the page whole: a blank, 10 000 characters, right-to-left, emoji", async () => {
  await withLesson({}, async ({ page, errors }) => {
    await interceptPrint(page);
    const names = [" ", "あ".repeat(10000), "שלום עולם", "👩‍🏫🎉 x", "a\u202Eb\u0000c"];
    for (const [i, name] of names.entries()) {
      await askName(page);
      await page.fill("#nameprompt-name", name);
      await page.keyboard.press("Enter");
      await page.waitForFunction((n) => window.printed === n, i + 1);
      const label = await nameLabel(page);
      assert.equal(label.text, "名前：" + name); // unchanged, as typed
      assert.equal(label.children, 0);
    }
    const fit = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight,
      document.getElementById("client").getBoundingClientRect().width]);
    assert.deepEqual(fit, [1024, 687, 1024]);
    assert.deepEqual(errors, []);
  });
});

test("a label's line breaks of any kind start new lines, as on the desktop", async () => {
  await withLesson({}, async ({ page }) => {
    const lines = await page.evaluate(() => {
      const label = (caption) => ({ id: "Label7", left: 8, top: 8, caption, font: { face: "dialog", points: 9, bold: false },
        colour: 0, background: 0xffffff, visible: true });
      const span = () => document.querySelector('[data-label="Label7"]');
      window.lessonPage.canvas.drawLabels([label("名前：a")]);
      const one = span().getBoundingClientRect().height;
      window.lessonPage.canvas.drawLabels([label("名前：a\rb\r\nc\u2028d")]);
      return Math.round(span().getBoundingClientRect().height / one);
    });
    assert.equal(lines, 4);
  });
});

test("the print media is one landscape page with the lesson and the name", async () => {
  await withLesson({}, async ({ page }) => {
    await interceptPrint(page);
    await askName(page);
    await page.fill("#nameprompt-name", "山田 花子");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => window.printed === 1);
    for (const format of ["A4", "Letter"]) {
      const pdf = await page.pdf({ format, landscape: true, printBackground: true });
      const text = pdf.toString("latin1");
      const pages = text.match(/\/Type\s*\/Page(?![s\w])/g) || [];
      assert.equal(pages.length, 1, `${format}: one page`);
      const box = /\/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\]/.exec(text);
      assert.ok(Number(box[3]) > Number(box[4]), `${format}: landscape`);
      if (hasTool("pdftotext")) {
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), "lesson-print-"));
        try {
          fs.writeFileSync(path.join(dir, "page.pdf"), pdf);
          const words = execFileSync("pdftotext", [path.join(dir, "page.pdf"), "-"], { encoding: "utf8" });
          assert.match(words, /名前：山田 花子/, `${format}: the name`);
          assert.match(words, /外側の図形の角の和/, `${format}: the panel`);
        } finally {
          fs.rmSync(dir, { recursive: true, force: true });
        }
      }
    }
    // The lesson alone: the dialog and the note are not printed.
    await page.emulateMedia({ media: "print" });
    const shown = await page.evaluate(() => ({
      dialog: getComputedStyle(document.getElementById("nameprompt")).display,
      client: document.getElementById("client").getBoundingClientRect().width / document.getElementById("client").getBoundingClientRect().height,
    }));
    assert.equal(shown.dialog, "none");
    assert.ok(Math.abs(shown.client - 1024 / 687) < 0.01, "at the lesson's aspect");
  });
});

function hasTool(name) {
  try {
    execFileSync("sh", ["-c", `command -v ${name}`], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}

test("a print that fails while a hand is on the canvas is told once the hand lets go", async () => {
  await withLesson({}, async ({ page }) => {
    // The core itself, as the page drives it: the prompt's answer, the print request, and the
    // browser's answer that nothing was printed while the mouse is held on the canvas.
    const first = await page.evaluate(() => {
      const core = window.lessonPage.core;
      core.click("Command6", -1);
      const ask = core.requests().find((r) => r.kind === "askText");
      core.answer(ask.id, "太郎");
      const print = core.requests().find((r) => r.kind === "print");
      const named = core.overlays().labels.find((l) => l.id === "Label7").caption;
      core.pointer("down", 1, 20, 600);
      core.answer(print.id, false);
      const label = core.overlays().labels.find((l) => l.id === "Label7").caption;
      return { named, label, now: core.requests() };
    });
    assert.equal(first.named, "名前：太郎", "the name is on the canvas for the print");
    assert.equal(first.label, "", "the failed print takes the name back");
    assert.deepEqual(first.now, [], "nothing is told while the hand is down");
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => document.getElementById("notice").open), false);
    // Let go: the core's own timer finds the hands free and the page hears of it.
    await page.evaluate(() => window.lessonPage.core.pointer("up", 1, 20, 600));
    await page.waitForSelector("#notice[open]");
    assert.equal(await page.evaluate(() => document.getElementById("notice-text").textContent), "印刷できませんでした。");
  });
});
