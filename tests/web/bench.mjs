// The page's speed, as a benchmark (never a timed test), in headless Chromium on this machine:
//   first frame: from the start of the navigation (the page's time origin) to the start
//     picture shown: the rendering update after the first frame that draws the lesson's pixels
//     and overlays (its performance mark "lesson-first-frame"), with the page's faces loaded,
//     has run; median of 7 loads, each in a browser of its own. The desktop's counterpart
//     (lesson-xfirstframe, script/bench) runs from exec of the program to its whole window on
//     the X server equal to the start picture;
//   drag step at 1920 x 1080 with the CPU throttled 4 x (a low-end school Chromebook): from a
//     pointer event to its pixels on the canvas, the page's own work (the core's step, the page's
//     look at what it changed, and the frame that draws, without the wait for the frame), median
//     and p95 of 200 moves of D;
//   the wasm's BM_DragStep: D back and forth by a pixel, the picture settled and shown, at
//     1024 x 687, against the native lesson-bench's BM_DragStep when it is built (build/bench).
// Run: node tests/web/bench.mjs [--breakdown | --first-frame] (after script/web); prints one line
// per figure; --first-frame only the first.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { withLesson, canvasToClient, settle, pageUrl, launchBrowser } from "./lessonbrowser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, "..", "..");
const q = (v, p) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };

// In the page before its scripts: when the first frame's picture has been produced, with the
// faces loaded. The page draws its first frame outside an animation frame; the rendering
// update after it paints it, and a task posted from that update's animation-frame callbacks
// runs once the update is done.
function watchFirstFrame() {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    const entry = mark(name, ...rest);
    if (name === "lesson-first-frame" && window.firstFrameShown === undefined) {
      window.firstFrameShown = null;
      const shown = () => { window.firstFrameShown = performance.now(); };
      document.fonts.ready.then(() => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = shown;
        channel.port2.postMessage(0);
      }));
    }
    return entry;
  };
}

// One load as a pupil's browser makes it: offline, nothing intercepted, and nothing of the
// harness run in the page until its first frame has long been shown (a first evaluation makes
// the driver put its own scripts into the page, ~17 ms of work that would otherwise be queued
// among the page's start tasks and counted as the page's).
async function firstFrameLoad() {
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 687 }, offline: true });
    await context.addInitScript(watchFirstFrame);
    const page = await context.newPage();
    await page.goto(pageUrl, { waitUntil: "commit" });
    for (let wait = 2000; ; wait = 100) {
      await new Promise((r) => setTimeout(r, wait));
      const shown = await page.evaluate(() => window.firstFrameShown);
      if (typeof shown === "number") return shown;
    }
  } finally {
    await browser.close();
  }
}

const firsts = [];
for (let i = 0; i < 7; ++i) firsts.push(await firstFrameLoad());
console.log(`first frame: median ${q(firsts, 0.5).toFixed(1)} ms (of ${firsts.map((t) => t.toFixed(0)).join(", ")})`);
if (process.argv.includes("--first-frame")) process.exit(0);

// With --breakdown, also where a step's time goes: the mean a move of each part of the work.
const breakdown = process.argv.includes("--breakdown");
await withLesson({ viewport: { width: 1920, height: 1080 } }, async ({ page, cdp }) => {
  await page.evaluate((breakdown) => {
    const lp = window.lessonPage;
    window.work = [];
    window.parts = [];
    let started = null;
    let spent = {};
    const timed = (obj, name, part) => {
      const f = obj[name].bind(obj);
      obj[name] = (...args) => {
        const a = performance.now();
        try { return f(...args); } finally { spent[part] = (spent[part] || 0) + performance.now() - a; }
      };
    };
    if (breakdown) {
      timed(lp.core, "changes", "core.changes");
      timed(lp.controls, "apply", "controls.apply");
      timed(lp.core, "pixels", "core.pixels");
      timed(lp.canvas, "drawPixels", "drawPixels");
      timed(lp.core, "overlays", "core.overlays");
      timed(lp.canvas, "drawOverlays", "drawOverlays");
      timed(lp.core, "corners", "core.corners");
      timed(lp.canvas, "showCorners", "showCorners");
    }
    const frame = lp.frame.bind(lp);
    lp.frame = () => {
      const a = performance.now();
      frame();
      if (started !== null) {
        spent.frame = performance.now() - a;
        window.work.push(started + spent.frame);
        window.parts.push(spent);
        started = null;
      }
      spent = {};
    };
    // A move's own work: the core's step and the page's look at what it changed (sync).
    let moving = false;
    const pointer = lp.core.pointer.bind(lp.core);
    lp.core.pointer = (kind, button, x, y) => {
      const a = performance.now();
      pointer(kind, button, x, y);
      moving = kind === "move";
      if (moving) {
        const t = performance.now() - a;
        spent["core.pointer"] = (spent["core.pointer"] || 0) + t;
        started = (started || 0) + t;
      }
    };
    const sync = lp.sync.bind(lp);
    lp.sync = (...args) => {
      const a = performance.now();
      sync(...args);
      if (moving) started += performance.now() - a;
      moving = false;
    };
  }, breakdown);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  const at = await canvasToClient(page, 600, 100);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  for (let i = 0; i < 200; ++i) {
    await page.mouse.move(at.x + (i % 2), at.y + (i % 2));
    await settle(page);
  }
  await page.mouse.up();
  const { work, parts } = await page.evaluate(() => ({ work: window.work, parts: window.parts }));
  console.log(`drag step, 1920 x 1080, CPU 4 x slower: median ${q(work, 0.5).toFixed(2)} ms, p95 ${q(work, 0.95).toFixed(2)} ms (${work.length} moves)`);
  if (breakdown) {
    const names = [...new Set(parts.flatMap((p) => Object.keys(p)))];
    const mean = (n) => parts.reduce((sum, p) => sum + (p[n] || 0), 0) / parts.length;
    console.log(`  breakdown, mean ms a move: ${names.map((n) => `${n} ${mean(n).toFixed(2)}`).join(", ")}`);
    // The page's own share: the step without the core's pointer step.
    const page = work.map((w, i) => w - (parts[i]["core.pointer"] || 0));
    console.log(`  the page's share: median ${q(page, 0.5).toFixed(2)} ms, p95 ${q(page, 0.95).toFixed(2)} ms`);
  }
});

let wasmUs = null;
await withLesson({}, async ({ page }) => {
  wasmUs = await page.evaluate(() => {
    const lp = window.lessonPage, core = lp.core;
    core.pointer("down", 1, 600, 100);
    const batches = [];
    let sign = 1;
    for (let b = 0; b < 20; ++b) {
      const a = performance.now();
      for (let i = 0; i < 100; ++i) {
        sign = -sign;
        core.pointer("move", 1, 600 + (sign > 0 ? 1 : 0), 100 + (sign > 0 ? 1 : 0));
        lp.canvas.drawPixels(core.pixels());
        lp.canvas.drawOverlays(core.overlays());
      }
      batches.push((performance.now() - a) * 10); // microseconds a step
    }
    core.pointer("up", 1, 600, 100);
    batches.sort((x, y) => x - y);
    return batches[batches.length >> 1];
  });
});
let nativeUs = null;
const bench = path.join(root, "build", "bench", "lesson-bench");
if (fs.existsSync(bench)) {
  const out = execFileSync(bench, ["--benchmark_filter=^BM_DragStep$", "--benchmark_repetitions=5",
    "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
  { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const median = JSON.parse(out).benchmarks.find((b) => b.aggregate_name === "median");
  nativeUs = median.real_time * { ns: 1e-3, us: 1, ms: 1e3 }[median.time_unit];
}
console.log(`BM_DragStep: wasm ${wasmUs.toFixed(0)} us` + (nativeUs === null ? " (no native lesson-bench built)"
  : `, native ${nativeUs.toFixed(0)} us, ratio ${(wasmUs / nativeUs).toFixed(2)}`));
