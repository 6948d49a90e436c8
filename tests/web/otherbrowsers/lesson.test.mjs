// The page in the engines that pupils' devices run besides Chromium: WebKit (an iPad's Safari)
// and Firefox. The same answers as in Chromium and the native core: the shared table of drags
// (readouts, picture, letters), the controls, the start picture, the name prompt, the printed
// page and the keys. An engine that is not installed is skipped, with the reason, and so is an
// input its driver cannot give; an engine that is installed and starts must pass.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import nodePath from "node:path";
import { engines } from "./webdriver.mjs";
import { withLesson, table, key } from "./lessonsession.mjs";

const only = process.env.LESSON_ENGINES ? process.env.LESSON_ENGINES.split(",") : Object.keys(engines);

// The picture canvas holds the table's picture; when not, the first pixel that differs from
// the core's own image says where and how.
async function assertPicture(lesson, want, what) {
  const got = await lesson.fingerprint();
  if (got === want) return;
  const first = await lesson.evaluate(() => {
    const c = document.getElementById("picture");
    const px = window.lessonPage.core.pixels();
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    for (let i = 0; i < px.data.length; ++i) {
      const w = px.data[i];
      const core = [(w >>> 16) & 255, (w >>> 8) & 255, w & 255];
      const shown = [d[4 * i], d[4 * i + 1], d[4 * i + 2]];
      if (core.join() !== shown.join()) return { x: i % px.width, y: Math.floor(i / px.width), core, shown };
    }
    return "the canvas is the core's image, and the core's image is not the table's";
  });
  assert.fail(`${what}: picture ${got}, the table's ${want}: ${JSON.stringify(first)}`);
}

// 印刷 with window.print caught: the prompt asked, the name typed, OK pressed.
async function printWithName(lesson, name) {
  await lesson.evaluate(() => { window.printed = 0; window.print = () => { window.printed++; }; });
  await lesson.click('[data-control="Command6"]');
  await lesson.waitFor(() => document.getElementById("nameprompt").open, "the name prompt");
  await lesson.type(name);
  await lesson.click("#nameprompt-ok");
  await lesson.waitFor(() => window.printed === 1, "the print dialog");
}

// pdfinfo's and pdftotext's answers for a PDF.
function readPdf(pdf) {
  const dir = fs.mkdtempSync(nodePath.join(os.tmpdir(), "lesson-print-"));
  try {
    const file = nodePath.join(dir, "page.pdf");
    fs.writeFileSync(file, pdf);
    const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
    return {
      pages: Number(/^Pages:\s+(\d+)/m.exec(info)[1]),
      size: /^Page size:\s+([\d.]+) x ([\d.]+)/m.exec(info).slice(1).map(Number),
      text: execFileSync("pdftotext", [file, "-"], { encoding: "utf8" }),
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const hasTool = (name) => (process.env.PATH || "").split(":").some((d) => d && fs.existsSync(nodePath.join(d, name)));

// Every control of the table as the page shows it, against the table: a real control of its
// kind, its caption, at its layout rectangle (an auto-sized label from its corner, or its
// right edge), a button's caption not cut, the table's face and size. What differs, listed.
function controlsAmiss(lesson) {
  return lesson.evaluate(() => {
    const kinds = { button: "button/", check: "label/checkbox", option: "label/radio", label: "span/", canvas: "div/" };
    const near = (a, b) => Math.abs(a - b) < 0.51;
    const client = document.getElementById("client").getBoundingClientRect();
    const amiss = [];
    for (const r of window.lessonPage.core.table()) {
      if (r.kind === "window") continue;
      const el = document.querySelector(`[data-control="${r.id}"]`);
      const input = el.querySelector("input");
      const b = el.getBoundingClientRect();
      const x = b.left - client.left, y = b.top - client.top;
      const st = getComputedStyle(el);
      const wrong = [];
      if (`${el.tagName.toLowerCase()}/${input ? input.type : ""}` !== kinds[r.kind]) wrong.push("kind");
      if (r.kind !== "canvas" && (el.querySelector(".caption") || el).textContent !== r.caption) wrong.push("caption");
      if (!near(y, r.place.y)) wrong.push("y");
      if (!r.autoSize) {
        if (!near(x, r.place.x) || !near(b.width, r.place.w) || !near(b.height, r.place.h)) wrong.push("rect");
      } else if (!(r.alignRight ? near(x + b.width, r.place.x + r.place.w) : near(x, r.place.x))) wrong.push("x");
      if (el.tagName === "BUTTON" && el.scrollWidth > el.clientWidth + 1) wrong.push("cut");
      if (r.kind !== "canvas") {
        const face = r.font.face === "mincho" ? "Lesson Mincho" : "Lesson Gothic";
        if (st.fontFamily.split(",")[0].replace(/"/g, "").trim() !== face) wrong.push("face");
        if (!near(parseFloat(st.fontSize), ((r.font.points || 9) * 4) / 3)) wrong.push("size");
      }
      if (wrong.length) amiss.push({ id: r.id, wrong, at: [x, y, b.width, b.height], place: r.place });
    }
    return amiss;
  });
}

async function showAllReadouts(lesson) {
  for (const id of ["Check2(0)", "Check2(1)", "Check4"]) await lesson.click(`[data-control="${id}"]`);
  await lesson.settle();
}

// Corner D's path of the table: pressed at its start place, the table's steps, let go at the offset.
function path(row) {
  const [x0, y0] = table.start;
  return Array.from({ length: table.steps + 1 }, (_, i) =>
    [x0 + (row.dx * i) / table.steps, y0 + (row.dy * i) / table.steps]);
}

async function dragRows(lesson, type) {
  for (const row of table.drags) {
    await lesson.click('[data-control="Command1"]'); // the start figure again
    await lesson.settle();
    const points = [];
    for (const [x, y] of path(row)) points.push(await lesson.canvasToClient(x, y));
    await lesson.drag(type, points);
    await lesson.settle();
    const what = `${type} by (${row.dx}, ${row.dy})`;
    assert.deepEqual(await lesson.pointerTypes(), [`down:${type}`, `up:${type}`], `${what}: the pointer the page saw`);
    assert.deepEqual(await lesson.readouts(), row.readouts.map((s) => s.trim()), what);
    await assertPicture(lesson, row.picture, what);
    // A finger's first moves are held back, so its path differs; the letters follow the path.
    if (type !== "touch") assert.deepEqual(await lesson.letters(), row.letters, `${what}: the letters`);
  }
}

for (const name of only) {
  const engine = engines[name];
  const why = engine.missing();
  describe(engine.title, { skip: why ? `${name}: ${why}` : false }, () => {
    test("opened from file://, it is the lesson: caption, faces, controls, readouts, picture, letters", async (t) => {
      await withLesson(engine, async (lesson) => {
        t.diagnostic(lesson.browser.version);
        const page = await lesson.evaluate(async () => {
          await document.fonts.ready;
          return {
            title: document.title,
            wasm: typeof WebAssembly === "object" && window.lessonPage.core.table().length > 0,
            s: window.lessonPage.s,
            k: window.lessonPage.k,
            faces: [...document.fonts].map((f) => [f.family.replace(/"/g, ""), f.status]).sort(),
            requests: performance.getEntriesByType("resource").map((r) => r.name),
            stored: [document.cookie, localStorage.length, sessionStorage.length],
          };
        });
        assert.deepEqual(page, {
          title: "平行と合同の利用　by Orsath", wasm: true, s: 1, k: 1,
          faces: [["Lesson Gothic", "loaded"], ["Lesson Mincho", "loaded"]],
          requests: [], stored: ["", 0, 0],
        });
        assert.deepEqual(await controlsAmiss(lesson), []);
        await showAllReadouts(lesson);
        assert.deepEqual(await lesson.readouts(), table.readoutsAtStart.map((s) => s.trim()));
        await assertPicture(lesson, table.pictureAtStart, "at the start");
        assert.deepEqual(await lesson.letters(), table.lettersAtStart, "the letters at the start");
        assert.deepEqual(await lesson.errors(), []);
      });
    });

    test("at two device pixels per CSS pixel the canvas is the core's image at k = 2, pixel for pixel", async () => {
      await withLesson(engine, async (lesson) => {
        const out = await lesson.evaluate(() => {
          const c = document.getElementById("picture");
          const px = window.lessonPage.core.pixels();
          const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
          let mismatch = null;
          for (let i = 0; i < px.data.length && !mismatch; i += 89) {
            const w = px.data[i];
            const core = [(w >>> 16) & 255, (w >>> 8) & 255, w & 255, 255];
            const shown = [d[4 * i], d[4 * i + 1], d[4 * i + 2], d[4 * i + 3]];
            if (core.join() !== shown.join()) mismatch = { x: i % px.width, y: Math.floor(i / px.width), core, shown };
          }
          const box = c.getBoundingClientRect();
          return {
            ratio: devicePixelRatio, k: window.lessonPage.k,
            canvas: [c.width, c.height], core: [px.width, px.height],
            device: [Math.round(box.width * devicePixelRatio), Math.round(box.height * devicePixelRatio)],
            mismatch,
          };
        });
        assert.deepEqual(out, {
          ratio: 2, k: 2, canvas: [1692, 1260], core: [1692, 1260], device: [1692, 1260], mismatch: null,
        });
      }, { ratio: 2 });
    });

    test("corner D dragged by the mouse gives the table's readouts, picture and letters", async () => {
      await withLesson(engine, async (lesson) => {
        await showAllReadouts(lesson);
        await dragRows(lesson, "mouse");
        assert.deepEqual(await lesson.errors(), []);
      });
    });

    // (A pen is not tried here: Firefox's agent has no pen moves, WebKit's driver never lifts one.)
    test("corner D dragged by a finger gives the table's readouts and picture", async (t) => {
      await withLesson(engine, async (lesson) => {
        await showAllReadouts(lesson);
        // A touch outside the figures, to learn whether the driver's touch reaches the page as one.
        try {
          await lesson.drag("touch", [await lesson.canvasToClient(20, 600), await lesson.canvasToClient(21, 600)]);
        } catch (e) {
          if (e.code === "unsupported operation") return t.skip(`${name} has no touch input: ${e.message}`);
          throw e;
        }
        const arrived = (await lesson.pointerTypes()).join(", ");
        if (arrived !== "down:touch, up:touch") return t.skip(`${name}'s driver gives a touch as: ${arrived || "nothing"}`);
        await dragRows(lesson, "touch");
        assert.deepEqual(await lesson.errors(), []);
      });
    });

    test("印刷 asks for the name in a modal dialog; a name typed is shown as text; Escape prints nothing", async () => {
      await withLesson(engine, async (lesson) => {
        await lesson.evaluate(() => { window.printed = 0; window.print = () => { window.printed++; }; });
        const ask = async () => {
          await lesson.click('[data-control="Command6"]');
          await lesson.waitFor(() => document.getElementById("nameprompt").open, "the name prompt");
          return lesson.evaluate(() => ({
            title: document.getElementById("nameprompt-title").textContent,
            lines: [...document.querySelectorAll("#nameprompt-message p")].map((p) => p.textContent),
            buttons: [...document.querySelectorAll("#nameprompt button")].map((b) => b.textContent),
            focused: document.activeElement.id,
            modal: document.getElementById("nameprompt").matches(":modal"),
          }));
        };
        const label = () => lesson.evaluate(() => {
          const span = document.querySelector('#labels [data-label="Label7"]');
          return { text: span.textContent, children: span.children.length, hidden: span.hidden };
        });
        assert.deepEqual(await ask(), {
          title: "印刷", lines: ["名前を入力してください。", "", "名前を入力しないと印刷できません。"],
          buttons: ["OK", "キャンセル"], focused: "nameprompt-name", modal: true,
        });
        await lesson.press([key.Escape]);
        await lesson.waitFor(() => !document.getElementById("nameprompt").open, "the prompt closed");
        await lesson.settle();
        assert.equal(await lesson.evaluate(() => window.printed), 0, "Escape prints nothing");
        assert.deepEqual(await label(), { text: "", children: 0, hidden: true });

        await ask();
        const name = "山田 <b>花子</b>&amp;";
        await lesson.type(name);
        await lesson.click("#nameprompt-ok");
        await lesson.waitFor(() => window.printed === 1, "the print dialog");
        assert.deepEqual(await label(), { text: `名前：${name}`, children: 0, hidden: false });
        assert.deepEqual(await lesson.errors(), []);
      });
    });

    test("the browser's print of the lesson is one landscape page with the name and the panel", async (t) => {
      await withLesson(engine, async (lesson) => {
        if (!lesson.browser.print) return t.skip(`${name}'s driver cannot print to PDF`);
        if (!hasTool("pdfinfo") || !hasTool("pdftotext")) return t.skip("no pdfinfo and pdftotext (Debian: poppler-utils)");
        await printWithName(lesson, "山田 花子");
        for (const [paper, width, height] of [["A4", 21, 29.7], ["Letter", 21.59, 27.94]]) {
          const pdf = readPdf(await lesson.browser.print({ width, height, orientation: "landscape" }));
          assert.equal(pdf.pages, 1, `${paper}: one page`);
          assert.ok(pdf.size[0] > pdf.size[1], `${paper}: landscape, ${pdf.size.join(" x ")}`);
          assert.match(pdf.text, /名前：山田 花子/, `${paper}: the name`);
          assert.match(pdf.text, /外側の図形の角の和/, `${paper}: the panel`);
        }
        assert.deepEqual(await lesson.errors(), []);
      });
    });

    test("keys: Tab walks the controls in the layout's order; a letter, arrows and Escape move a corner", async () => {
      await withLesson(engine, async (lesson) => {
        const focusNow = () => lesson.evaluate(() => {
          const el = document.activeElement.closest("[data-control]");
          const chosen = document.getElementById("gamen").getAttribute("aria-activedescendant");
          return el ? (el.id === "gamen" && chosen ? `gamen:${chosen}` : el.dataset.control) : document.activeElement.tagName;
        });
        const order = await lesson.evaluate(() => window.lessonPage.core.table()
          .filter((r) => r.tab >= 0 && r.visible && (r.enabled || r.kind === "canvas"))
          .sort((a, b) => a.tab - b.tab).map((r) => r.id));
        const walk = order.flatMap((id) => (id === "gamen" ? ["gamen", ...[0, 1, 2, 3, 4, 5, 6].map((i) => `gamen:corner-${i}`)] : [id]));
        const seen = [];
        for (let i = 0; i < walk.length; ++i) {
          await lesson.press([key.Tab]);
          await lesson.settle();
          seen.push(await focusNow());
        }
        assert.deepEqual(seen, walk);

        await lesson.evaluate(() => document.getElementById("gamen").focus());
        const mark = () => lesson.evaluate(() => {
          const m = document.getElementById("focusmark");
          return m.hidden ? null : [parseFloat(m.style.left), parseFloat(m.style.top)];
        });
        await lesson.press(["a"]);
        await lesson.settle();
        assert.deepEqual(await mark(), [150, 225], "A chosen");
        await lesson.press([key.ArrowRight], key.Shift);
        await lesson.press([key.ArrowDown]);
        await lesson.settle();
        assert.deepEqual(await mark(), [160, 226], "A moved ten right, one down");
        await lesson.press([key.Escape]);
        await lesson.settle();
        assert.equal(await mark(), null, "Escape lets it go");
        assert.deepEqual(await lesson.errors(), []);
      });
    });
  });
}
