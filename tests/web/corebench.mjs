// The core's drag step alone, in the browser's wasm and natively, like for like: corner D held
// and moved back and forth by a pixel, each step settled into the pixels the page reads, with
// no page drawing and no window (src/web/dragsteps.cpp, the same code on both sides). The wasm
// times its steps inside the module (benchDragStep), the native side is lesson-bench's
// BM_CoreDragStep; medians of 5 rounds each, at 1 x and at the scale of a 1920 x 1080 page.
// Run: node tests/web/corebench.mjs (after script/web and a native build with its benchmarks;
// LESSON_BENCH names another lesson-bench). Prints one line per scale:
//   core drag step k=1: wasm N us, native M us, ratio R
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { withLesson } from "./lessonbrowser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, "..", "..");
const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];

// Name as lesson-bench has it, and the scale.
const scales = [["k1", 1], ["k1_57", 1080 / 687], ["k2", 2], ["k3", 3]];
const steps = 400, rounds = 5;

const wasm = {};
await withLesson({}, async ({ page }) => {
  for (const [name, k] of scales)
    wasm[name] = await page.evaluate(([k, steps, rounds]) => {
      const lesson = window.lessonPage.core.lesson;
      const times = [];
      for (let i = 0; i < rounds; ++i) times.push(lesson.benchDragStep(steps, k));
      times.sort((a, b) => a - b);
      return times[times.length >> 1];
    }, [k, steps, rounds]);
});

const native = {};
const bench = process.env.LESSON_BENCH || path.join(root, "build", "bench", "lesson-bench");
if (fs.existsSync(bench)) {
  const out = execFileSync(bench, ["--benchmark_filter=^BM_CoreDragStep/", `--benchmark_repetitions=${rounds}`,
    "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
  { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" }, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  for (const b of JSON.parse(out).benchmarks)
    if (b.aggregate_name === "median")
      native[b.run_name.replace(/^BM_CoreDragStep\//, "")] = b.real_time * { ns: 1e-3, us: 1, ms: 1e3 }[b.time_unit];
}

for (const [name] of scales) {
  const k = name.slice(1).replace("_", ".");
  const n = native[name];
  console.log(`core drag step k=${k}: wasm ${wasm[name].toFixed(0)} us, ` + (n === undefined
    ? "native - us, ratio -" : `native ${n.toFixed(0)} us, ratio ${(wasm[name] / n).toFixed(2)}`));
}
