// Opens the lesson's page from file:// in one of the engines of webdriver.mjs, at a 1024 x 687
// viewport (s = 1), and hands the test a few of the page's own readings and a real hand: mouse,
// finger and keys as W3C input actions. The page is a copy that records, before any of its own
// scripts runs, every error it meets, since plain WebDriver has no way to hear the console.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { pictureFingerprint } from "../picturefingerprint.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const pagePath = path.resolve(
  process.env.LESSON_PAGE || path.join(here, "..", "..", "..", "build-web", "polygon-angles.html"));
export const table = JSON.parse(fs.readFileSync(path.join(here, "..", "..", "shared", "drags.json"), "utf8"));

const recorder = `<script>
window.lessonErrors = [];
addEventListener("error", (e) => lessonErrors.push("error: " + e.message));
addEventListener("unhandledrejection", (e) => lessonErrors.push("rejection: " + e.reason));
{ const said = console.error.bind(console);
  console.error = (...a) => { lessonErrors.push("console: " + a.join(" ")); said(...a); }; }
</script>`;

// fn(lesson) with the page ready, at `ratio` device pixels per CSS pixel; the browser is closed when fn ends, whatever happens.
export async function withLesson(engine, fn, { ratio = 1 } = {}) {
  const html = fs.readFileSync(pagePath, "utf8");
  if (!html.includes("<head>")) throw new Error(`${pagePath} has no <head>`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "lesson-page-"));
  const copy = path.join(dir, path.basename(pagePath));
  fs.writeFileSync(copy, html.replace("<head>", `<head>\n${recorder}`));
  const url = pathToFileURL(copy).href;
  try {
    const browser = await engine.launch({ ratio });
    try {
      await browser.setViewport(1024, 687);
      await browser.goto(url);
      await waitFor(browser, () => document.documentElement.dataset.ready === "true", "the page ready");
      // A window's new size may reach the page a moment after the driver answered.
      await waitFor(browser, (r) => innerWidth === 1024 && innerHeight === 687 && devicePixelRatio === r &&
        window.lessonPage.s === 1, "a 1024 x 687 viewport at s = 1", [ratio]);
      const lesson = new Lesson(browser, url);
      await lesson.settle();
      await lesson.pointerTypes();
      await fn(lesson);
    } catch (e) {
      // What the browser showed when the test failed, kept for a look.
      try {
        const shot = path.join(os.tmpdir(), `lesson-${browser.name}-${Date.now()}.png`);
        fs.writeFileSync(shot, Buffer.from(await browser.screenshot(), "base64"));
        console.error(`${browser.version}: the window when the test failed: ${shot}`);
      } catch {
        // No picture: the failure is told as it is.
      }
      throw e;
    } finally {
      await browser.close();
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

export async function waitFor(browser, fn, what, args = [], timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await browser.evaluate(fn, ...args)) return;
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

export const key = { Tab: "\uE004", Enter: "\uE007", Escape: "\uE00C", Shift: "\uE008", ArrowRight: "\uE014", ArrowDown: "\uE015" };

class Lesson {
  constructor(browser, url) {
    this.browser = browser;
    this.url = url;
  }

  evaluate(fn, ...args) {
    return this.browser.evaluate(fn, ...args);
  }

  // Two animation frames: whatever the last input changed is on the screen.
  settle() {
    return this.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }

  waitFor(fn, what) {
    return waitFor(this.browser, fn, what);
  }

  // What went wrong in the page: its own record, and what the browser logged where it can tell.
  async errors() {
    return [...(await this.evaluate(() => window.lessonErrors)), ...this.browser.logs().map((e) => `${e.type}: ${e.text}`)];
  }

  readouts() {
    return this.evaluate(() => Array.from({ length: 10 }, (_, r) =>
      document.querySelector(`[data-control="Label5(${r})"]`).textContent.trim()));
  }

  // The shared table's fingerprint of what the picture canvas shows.
  fingerprint() {
    return this.evaluate(pictureFingerprint);
  }

  // Where the seven letters are shown, in canvas pixels, as the table gives them.
  letters() {
    return this.evaluate(() => {
      const host = document.getElementById("gamen").getBoundingClientRect();
      const s = window.lessonPage.s;
      return ["Label2(0)", "Label2(1)", "Label2(2)", "Label2(3)", "Label8(0)", "Label8(1)", "Label8(2)"].map((id) => {
        const r = document.querySelector(`#labels [data-label="${id}"]`).getBoundingClientRect();
        return [Math.round((r.left - host.left) / s), Math.round((r.top - host.top) / s)];
      });
    });
  }

  // The viewport point of a canvas point (layout pixels).
  canvasToClient(x, y) {
    return this.evaluate((x, y) => {
      const r = document.getElementById("gamen").getBoundingClientRect();
      const s = window.lessonPage.s;
      return [Math.round(r.left + x * s), Math.round(r.top + y * s)];
    }, x, y);
  }

  // The presses and releases on the canvas since the last call, with their pointers' kinds:
  // "down:mouse", "up:mouse".
  pointerTypes() {
    return this.evaluate(() => {
      if (!window.pressedTypes) {
        window.pressedTypes = [];
        for (const type of ["pointerdown", "pointerup"])
          document.getElementById("gamen").addEventListener(type,
            (e) => window.pressedTypes.push(`${e.type.slice(7)}:${e.pointerType}`), true);
      }
      return window.pressedTypes.splice(0);
    });
  }

  // A mouse press and release at the middle of what the selector names.
  async click(selector) {
    const [x, y] = await this.evaluate((sel) => {
      const r = document.querySelector(sel).getBoundingClientRect();
      return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
    }, selector);
    await this.browser.perform([pointer("mouse", [[x, y]])]);
  }

  // Pressed at the first point, moved through the rest, let go at the last.
  drag(type, points) {
    return this.browser.perform([pointer(type, points)]);
  }

  // Keys pressed and released in turn; a key in `held` stays down around all of them.
  press(keys, held = null) {
    const actions = [];
    if (held) actions.push({ type: "keyDown", value: held });
    for (const k of keys) actions.push({ type: "keyDown", value: k }, { type: "keyUp", value: k });
    if (held) actions.push({ type: "keyUp", value: held });
    return this.browser.perform([{ type: "key", id: "keyboard", actions }]);
  }

  type(text) {
    return this.press([...text]);
  }
}

function pointer(type, points) {
  const [first, ...rest] = points;
  const at = ([x, y]) => ({ type: "pointerMove", x, y, origin: "viewport", duration: 0 });
  return {
    type: "pointer", id: type, parameters: { pointerType: type },
    actions: [at(first), { type: "pointerDown", button: 0 }, ...rest.map(at), { type: "pointerUp", button: 0 }],
  };
}
