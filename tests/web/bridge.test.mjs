// The page runs on whatever core the bridge gives it: built with another core in place of the
// lesson's, it shows that core's controls and picture and passes it the input.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL, fileURLToPath } from "node:url";
import { withLesson, pagePath, settle } from "./lessonbrowser.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");

test("another core in the bridge's place drives the same page", async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "lesson-bridge-"));
  try {
    const out = path.join(dir, "tiny.html");
    const scripts = ["controlview", "canvasview", "pointerinput", "canvaskeys", "readoutspeech", "nameprompt",
      "fullscreen", "lessonpage"].flatMap((s) => ["--script", path.join(root, "src/web", `${s}.js`)]);
    execFileSync("/usr/bin/python3", [path.join(root, "tools/webpage.py"), "--template", path.join(root, "src/web/page.html"),
      "--faces", path.join(path.dirname(pagePath), "work", "faces.html"), "--style", path.join(root, "src/web/page.css"),
      "--core", path.join(root, "tests/web/fixtures/tinycore.js"), ...scripts, "--out", out], { stdio: "ignore" });
    await withLesson({ url: pathToFileURL(out).href }, async ({ page, errors, requests }) => {
      assert.equal(await page.title(), "小さな核");
      await page.click('[data-control="Command1"]');
      await page.mouse.click(100, 100);
      await settle(page);
      const seen = await page.evaluate(() => ({
        calls: window.lessonPage.core.calls,
        bold: document.querySelector('[data-control="Command1"]').style.fontWeight,
        pixel: Array.from(document.getElementById("picture").getContext("2d").getImageData(5, 5, 1, 1).data),
      }));
      assert.deepEqual(seen.calls, [["click", "Command1", -1], ["pointer", "move", 0, 92, 52],
        ["pointer", "down", 1, 92, 52], ["pointer", "up", 1, 92, 52]]);
      assert.equal(seen.bold, "bold");
      assert.deepEqual(seen.pixel, [0, 192, 0, 255]);
      assert.deepEqual(errors, []);
      assert.equal(requests.length, 1);
    });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
