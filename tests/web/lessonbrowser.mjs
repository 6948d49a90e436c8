// Opens the lesson's page in the system's Chromium, headless, from file://, with every request
// but the page's own refused and recorded. Every browser it starts is closed when the test's
// function ends, whatever happens.
import { chromium } from "playwright-core";
import path from "node:path";
import { pathToFileURL, fileURLToPath } from "node:url";
import fs from "node:fs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const pagePath = path.resolve(
  process.env.LESSON_PAGE || path.join(here, "..", "..", "build-web", "polygon-angles.html"));
export const pageUrl = pathToFileURL(pagePath).href;
const executablePath = process.env.CHROMIUM || "/usr/bin/chromium";

if (!fs.existsSync(pagePath)) throw new Error(`no page at ${pagePath}: run script/web first`);

// The system's Chromium, headless, with nothing of its own running beside the page.
export function launchBrowser() {
  return chromium.launch({
    executablePath,
    headless: true,
    args: ["--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--disable-default-apps"],
  });
}

// fn({page, context, browser, requests, errors, cdp}) with a ready page. `init`, a function,
// runs in the page before any of its own scripts.
export async function withLesson(options, fn) {
  const { viewport = { width: 1024, height: 687 }, ratio = 1, touch = false, mobile = false,
    url = pageUrl, init = null } = options;
  const own = url.split("#")[0];
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({
      viewport, deviceScaleFactor: ratio, hasTouch: touch, isMobile: mobile, offline: true,
    });
    const requests = [];
    const errors = [];
    if (init) await context.addInitScript(init);
    const page = await context.newPage();
    page.on("request", (r) => requests.push(r.url()));
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    // Anything but the page itself is refused (and still recorded above).
    await context.route("**/*", (route) =>
      route.request().url().split("#")[0] === own ? route.continue() : route.abort());
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
    await settle(page);
    const cdp = await context.newCDPSession(page);
    await fn({ page, context, browser, requests, errors, cdp });
  } finally {
    await browser.close();
  }
}

// Two animation frames: whatever the last input changed is on the screen.
export function settle(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Records every call the page makes into the core's pointer(), from now on.
export function recordPointer(page) {
  return page.evaluate(() => {
    const core = window.lessonPage.core;
    const original = core.pointer.bind(core);
    window.pointerCalls = [];
    core.pointer = (kind, button, x, y) => {
      window.pointerCalls.push([kind, button, Math.round(x * 100) / 100, Math.round(y * 100) / 100]);
      return original(kind, button, x, y);
    };
  });
}

export function pointerCalls(page) {
  return page.evaluate(() => window.pointerCalls);
}

// Where a canvas point (layout pixels) lies in the viewport.
export function canvasToClient(page, x, y) {
  return page.evaluate(([x, y]) => {
    const r = document.getElementById("gamen").getBoundingClientRect();
    const s = window.lessonPage.s;
    return { x: r.left + x * s, y: r.top + y * s };
  }, [x, y]);
}

export function readout(page, row) {
  return page.evaluate((row) => document.querySelector(`[data-control="Label5(${row})"]`).textContent, row);
}
