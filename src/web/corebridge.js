// The page's one way into the lesson: LessonCoreBridge.start() gives a core object, and the rest
// of the page uses nothing else of it. Until the compiled lesson is inlined in its place, this
// file is a small stand-in with the same functions, so that the page and its tests run now.
//
// What a core object offers (every colour 0xRRGGBB, every place in layout pixels, canvas
// places relative to the canvas's top-left corner):
//   table()          -> [{id, name, index, kind, caption, place: {x, y, w, h},
//                         font: {face: "dialog" | "gothic" | "mincho", points, bold},
//                         textColour, background (null: none), autoSize, alignRight,
//                         switchesMode, visible, enabled, checked, accessibleName,
//                         accessibleDescription, tab (-1: not a Tab stop)}]
//                       kind: "window" | "button" | "option" | "check" | "label" | "canvas"
//   changes()        -> [{id, change: "caption" | "visible" | "enabled" | "checked" | "bold"
//                         | "place" | "font", value}], in order, since the last call
//   setScale(k)         the canvas image's pixels per layout pixel
//   pointer(kind, button, x, y)   kind "down" | "move" | "up"; button 1 left, 2 right,
//                       4 middle for down and up, the held buttons added up for move
//   click(name, index)  a click of a control (index -1 for one of its own)
//   key(code, mods)  -> whether the canvas took the key; code "A".."R", "ArrowLeft",
//                       "ArrowRight", "ArrowUp", "ArrowDown", "Escape", "Delete", "Tab",
//                       "Backtab", "Home", "End", "Space", "Enter"; mods 1 Shift, 2 Ctrl, 4 Alt
//   canvasFocus(has)    the keyboard came to the canvas or left it
//   pixels()         -> {width, height, data: Uint32Array of 0xAARRGGBB rows, no padding,
//                       dirty: [{x, y, w, h}] changed since the last call, null: all};
//                       data may be a view of the core's memory: valid until the next call
//   overlays()       -> {version, lines: [{x1, y1, x2, y2, colour, width, visible}] in paint
//                       order, shapes: [{left, top, width, height, colour, penWidth, visible}],
//                       labels: [{id, left, top, caption, font, colour, background, visible,
//                       heightToEm}]}; version changes whenever anything in them does
//   corners()        -> {selected (-1: none), items: [{name, x, y, valueText}], summary}
//   requests()       -> [{id, kind: "askText", title, message} | {id, kind: "print"}
//                       | {id, kind: "tell", text} | {id, kind: "quit"}], since the last call
//   answer(id, value)   askText: the typed text ("" when cancelled); print: whether the
//                       browser's print dialog was opened
//   onUpdate            set by the page: a function the core calls when something changed
//                       without an input (a timer of its own ran), so the page looks again
"use strict";

(function () {
  const rgb = (r, g, b) => (r << 16) | (g << 8) | b;
  const gothic = (points, bold = false) => ({ face: "gothic", points, bold });
  const dialog = { face: "dialog", points: 9, bold: false };

  // The layout, as the compiled lesson will give it.
  function layout() {
    const rows = [];
    const add = (id, kind, caption, x, y, w, h, more = {}) => {
      const m = /^(\w+?)(?:\((\d+)\))?$/.exec(id);
      rows.push({
        id, name: m[1], index: m[2] === undefined ? -1 : Number(m[2]), kind, caption,
        place: { x, y, w, h }, font: more.font || dialog, textColour: more.text || 0,
        background: more.background === undefined ? null : more.background,
        autoSize: !!more.autoSize, alignRight: !!more.alignRight,
        switchesMode: !!more.mode, visible: more.visible !== false, enabled: more.enabled !== false,
        checked: !!more.checked, accessibleName: more.name || "",
        accessibleDescription: more.description || "", tab: -1,
      });
    };
    add("Form1", "window", "平行と合同の利用　by Orsath", 0, 0, 1024, 687, { background: rgb(192, 255, 192) });
    add("Label1", "label", "多角形の性質の利用", 12, 12, 225, 24,
      { font: gothic(18, true), text: rgb(0, 255, 0), background: rgb(0, 128, 0), autoSize: true });
    const button = (id, caption, x, y, w, h, description, mode = false) =>
      add(id, "button", caption, x, y, w, h, { font: gothic(12), description, mode });
    button("Command5", "直線", 248, 8, 57, 33, "オンの間は画面の上をドラッグして直線を引きます", true);
    [[0, "赤", 312], [4, "黄", 352], [2, "青", 392], [1, "緑", 432], [3, "黒", 472]].forEach(([i, c, x]) =>
      add(`Option2(${i})`, "option", c, x, 8, 33, 17, { name: `直線の色 ${c}`, enabled: false, checked: i === 3 }));
    for (let i = 0; i < 7; ++i)
      add(`Check1(${i})`, "check", String(i + 1), 312 + 32 * i, 24, 25, 17,
        { name: `直線${i + 1}`, description: "チェックをはずすとこの直線を消します" });
    button("Command3", "メモ", 544, 8, 57, 33, "オンの間は画面の上にペンで書き込みます", true);
    add("Label4(0)", "label", "太字", 608, 10, 26, 12, { font: gothic(9, true), autoSize: true });
    add("Label4(1)", "label", "細字", 608, 27, 24, 12, { autoSize: true });
    const pens = [[4, "赤", 640, 57], [5, "黄", 680, 57], [6, "青", 720, 57], [10, "緑", 760, 57],
      [11, "紫", 800, 41], [7, "消しゴム", 840, 65]];
    pens.forEach(([i, c, x, w]) => add(`Option1(${i})`, "option", c, x, 8, w, 17, { name: `太字 ${c}`, enabled: false }));
    [[0, "赤"], [1, "黄"], [2, "青"], [8, "緑"], [9, "紫"], [3, "消しゴム"]].forEach(([i, c], n) =>
      add(`Option1(${i})`, "option", c, pens[n][2], 24, pens[n][3], 17, { name: `細字 ${c}`, enabled: false }));
    button("Command1", "初期画面", 936, 8, 81, 33, "図形と画面を最初の状態に戻します");
    add("gamen", "canvas", "", 8, 48, 846, 630, { name: "画面", background: rgb(255, 255, 255) });
    button("Command8", "補助線Ａ", 864, 56, 81, 33, "三角形の辺を延ばす補助線を表示します", true);
    button("Command7", "補助線B", 864, 96, 81, 33, "四角形と三角形の頂点を結ぶ補助線を表示します", true);
    button("Command4", "方眼", 960, 72, 57, 41, "方眼を表示します", true);
    const title = (i, caption, y, w, bg) => add(`Label9(${i})`, "label", caption, 864, y, w, 16,
      { font: gothic(12, true), text: rgb(255, 255, 255), background: bg, autoSize: true });
    const sum = (i, caption, x, y, w) => {
      add(`Label5(${i})`, "label", caption, x, y, w, 48, { font: gothic(36), autoSize: true, alignRight: true, visible: false });
      add(`Label6(${i})`, "label", "°", 1008, y, 9, 25, { font: gothic(18, true), name: "度", visible: false });
    };
    const names = [["∠Ａ", 50, rgb(192, 192, 0)], ["∠Ｂ", 52, rgb(255, 0, 255)], ["∠Ｃ", 51, rgb(255, 0, 0)],
      ["∠Ｄ", 51, rgb(0, 192, 192)], ["∠Ｐ", 50, rgb(0, 128, 0)], ["∠Ｑ", 52, rgb(0, 0, 255)], ["∠Ｒ", 51, rgb(128, 128, 128)]];
    const row = (r, y) => {
      add(`Label3(${r})`, "label", names[r][0], 872, y, names[r][1], 29, { font: gothic(21.75), text: names[r][2], autoSize: true, visible: false });
      add(`Label5(${r})`, "label", "33", 968, y - 8, 38, 37, { font: gothic(27.75), autoSize: true, alignRight: true, visible: false });
      add(`Label6(${r})`, "label", "°", 1008, y - 8, 9, 25, { font: gothic(18, true), name: "度", visible: false });
    };
    title(0, "外側の図形の角の和", 152, 153, rgb(0, 0, 255));
    add("Check2(0)", "check", "", 888, 176, 25, 25, { name: "外側の図形の角の和を表示" });
    sum(8, "360", 936, 168, 72);
    [224, 256, 288, 320].forEach((y, r) => row(r, y));
    title(1, "内側の図形の角の和", 368, 153, rgb(0, 128, 0));
    add("Check2(1)", "check", "", 888, 392, 33, 25, { name: "内側の図形の角の和を表示" });
    sum(7, "900", 936, 384, 72);
    [440, 472, 504].forEach((y, r) => row(r + 4, y));
    title(2, "２つの図形の角の和", 544, 147, rgb(255, 0, 255));
    add("Check4", "check", "Check4", 888, 568, 17, 17, { name: "２つの図形の角の和を表示" });
    sum(9, "1260", 912, 560, 96);
    add("Check3", "check", "nonClear", 936, 616, 73, 25,
      { name: "画面を消さない nonClear", description: "チェックすると、頂点を動かしても角の印の跡とメモが残ります" });
    button("Command6", "印刷", 864, 648, 57, 25, "名前を入れて画面を印刷します");
    button("Command2", "終了", 936, 640, 81, 33, "プログラムを終了します");
    const order = ["Command5", "Option2(0)", "Option2(4)", "Option2(2)", "Option2(1)", "Option2(3)",
      ...[0, 1, 2, 3, 4, 5, 6].map((i) => `Check1(${i})`), "Command3", ...[4, 5, 6, 10, 11, 7, 0, 1, 2, 8, 9, 3].map((i) => `Option1(${i})`),
      "Command1", "gamen", "Command8", "Command7", "Command4", "Check2(0)", "Check2(1)", "Check4", "Check3", "Command6", "Command2"];
    order.forEach((id, n) => { rows.find((r) => r.id === id).tab = n; });
    return rows;
  }

  const CanvasW = 846, CanvasH = 630;
  const StartQuad = [[150, 225], [200, 500], [700, 500], [600, 100]];
  const StartTri = [[425, 250], [325, 400], [525, 400]];
  const FanColours = [rgb(255, 255, 0), rgb(255, 0, 255), rgb(255, 0, 0), rgb(0, 255, 255),
    rgb(0, 255, 0), rgb(0, 0, 255), rgb(128, 128, 128)];
  const CornerNames = ["頂点Ａ", "頂点Ｂ", "頂点Ｃ", "頂点Ｄ", "頂点Ｐ", "頂点Ｑ", "頂点Ｒ"];
  const Letters = ["Ａ", "Ｂ", "Ｃ", "D", "Ｐ", "Ｑ", "Ｒ"];
  const NamePrompt = "名前を入力してください。\r\r名前を入力しないと印刷できません。";

  class StandInCore {
    constructor() {
      this.rows = layout();
      this.byId = new Map(this.rows.map((r) => [r.id, r]));
      this.pending = [];
      this.asks = [];
      this.nextId = 1;
      this.k = 1;
      this.version = 1;
      this.image = null;
      this.ink = [];
      this.onUpdate = null;
      this.reset(false);
    }

    reset(notify = true) {
      this.quad = StartQuad.map((p) => p.slice());
      this.tri = StartTri.map((p) => p.slice());
      this.pick = -1;
      this.keyPick = -1;
      this.memo = false;
      this.line = false;
      this.grid = false;
      this.ink = [];
      if (notify) {
        for (const id of ["Command3", "Command4", "Command5"]) this.set(id, "bold", false);
        for (const r of this.rows) {
          if (r.kind === "check") this.set(r.id, "checked", false);
          if (r.kind === "option") this.set(r.id, "enabled", false);
          if (/^Label[356]/.test(r.id)) this.set(r.id, "visible", false);
        }
      }
      this.measure();
      this.dirty = null;
    }

    set(id, change, value) {
      const row = this.byId.get(id);
      const field = change === "bold" ? null : change;
      const now = change === "bold" ? row.font.bold : row[field];
      if (now === value) return;
      if (change === "bold") row.font = { ...row.font, bold: value };
      else row[field] = value;
      this.pending.push({ id, change, value });
    }

    // Interior angles of the quadrilateral; the triangle's shown outside; each last one the
    // remainder of the fixed sum, as the lesson writes them.
    measure() {
      const angle = (p, a, b) => {
        const t = Math.atan2(a[1] - p[1], a[0] - p[0]) - Math.atan2(b[1] - p[1], b[0] - p[0]);
        let d = Math.abs(t * 180 / Math.PI);
        return d > 180 ? 360 - d : d;
      };
      const text = (v) => (v >= 0 ? " " : "") + String(v);
      const q = this.quad.map((p, i) => Math.round(angle(p, this.quad[(i + 3) % 4], this.quad[(i + 1) % 4])));
      q[3] = 360 - q[0] - q[1] - q[2];
      const t = this.tri.map((p, i) => 360 - Math.round(angle(p, this.tri[(i + 2) % 3], this.tri[(i + 1) % 3])));
      t[2] = 900 - t[0] - t[1];
      [...q, ...t].forEach((v, r) => this.set(`Label5(${r})`, "caption", text(v)));
      this.version++;
      this.dirty = null;
    }

    corner(x, y) {
      const all = [...this.quad, ...this.tri];
      let best = -1, bestD = 30;
      all.forEach((p, i) => {
        const d = Math.hypot(p[0] - x, p[1] - y);
        if (d <= bestD) { best = i; bestD = d; }
      });
      return best;
    }

    point(i) { return i < 4 ? this.quad[i] : this.tri[i - 4]; }

    table() { return this.rows.map((r) => ({ ...r, place: { ...r.place }, font: { ...r.font } })); }

    changes() { const c = this.pending; this.pending = []; return c; }

    setScale(k) {
      if (!(k > 0) || k === this.k) return;
      this.k = k;
      this.image = null;
      this.dirty = null;
    }

    pointer(kind, button, x, y) {
      if (kind === "down" && button === 2) { this.ink = []; this.dirty = null; return; }
      if (kind === "down" && button === 1) {
        if (this.memo) { this.ink.push([[x, y]]); this.dirty = null; return; }
        this.pick = this.corner(x, y);
        this.last = [x, y];
        return;
      }
      if (kind === "move" && (button & 1)) {
        if (this.memo && this.ink.length) { this.ink[this.ink.length - 1].push([x, y]); this.dirty = null; return; }
        if (this.pick < 0) return;
        const p = this.point(this.pick);
        p[0] += x - this.last[0];
        p[1] += y - this.last[1];
        this.last = [x, y];
        this.measure();
        return;
      }
      if (kind === "up" && button === 1) this.pick = -1;
    }

    click(name, index) {
      const id = index >= 0 ? `${name}(${index})` : name;
      const row = this.byId.get(id);
      if (!row || !row.enabled) return;
      if (row.kind === "check") { this.set(id, "checked", !row.checked); this.checked(id, row.checked); return; }
      if (row.kind === "option") {
        for (const r of this.rows) if (r.kind === "option") this.set(r.id, "checked", r.id === id);
        return;
      }
      switch (id) {
        case "Command1": this.reset(); break;
        case "Command2": this.ask({ kind: "quit" }); break;
        case "Command3": this.tool("memo"); break;
        case "Command5": this.tool("line"); break;
        case "Command4":
          this.grid = !this.grid;
          this.set(id, "bold", this.grid);
          this.version++;
          break;
        case "Command6":
          this.ask({ kind: "askText", title: "印刷", message: NamePrompt }, (name) => {
            if (!name) return;
            this.name = "名前：" + name;
            this.version++;
            this.ask({ kind: "print" });
          });
          break;
        default:
          break;
      }
    }

    tool(which) {
      this.memo = which === "memo" ? !this.memo : false;
      this.line = which === "line" ? !this.line : false;
      this.set("Command3", "bold", this.memo);
      this.set("Command5", "bold", this.line);
      for (const r of this.rows) {
        if (r.name === "Option1") this.set(r.id, "enabled", this.memo);
        if (r.name === "Option2") this.set(r.id, "enabled", this.line);
      }
    }

    checked(id, on) {
      const show = (rows, sums) => {
        for (const r of rows) for (const a of ["Label3", "Label5", "Label6"]) this.set(`${a}(${r})`, "visible", on);
        for (const s of sums) for (const a of ["Label5", "Label6"]) this.set(`${a}(${s})`, "visible", on);
      };
      if (id === "Check2(0)") show([0, 1, 2, 3], [8]);
      if (id === "Check2(1)") show([4, 5, 6], [7]);
      if (id === "Check4") show([], [9]);
    }

    ask(request, onAnswer) {
      const id = this.nextId++;
      this.asks.push({ id, ...request });
      if (onAnswer) (this.waiting ||= new Map()).set(id, onAnswer);
    }

    requests() { const r = this.asks; this.asks = []; return r; }

    answer(id, value) {
      const f = this.waiting && this.waiting.get(id);
      if (!f) return;
      this.waiting.delete(id);
      f(value);
    }

    key(code, mods) {
      const n = this.quad.length + this.tri.length;
      const step = mods & 1 ? 10 : 1;
      const i = code.length === 1 ? "ABCDPQR".indexOf(code) : -1;
      if (i >= 0) { this.keyPick = i; this.version++; return true; }
      const arrows = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] };
      if (arrows[code]) {
        if (this.keyPick < 0) return false;
        const p = this.point(this.keyPick);
        p[0] += arrows[code][0];
        p[1] += arrows[code][1];
        this.measure();
        return true;
      }
      switch (code) {
        case "Escape": if (this.keyPick < 0) return false; this.keyPick = -1; this.version++; return true;
        case "Delete": this.ink = []; this.dirty = null; return true;
        case "Home": this.keyPick = 0; this.version++; return true;
        case "End": this.keyPick = n - 1; this.version++; return true;
        case "Tab": if (this.keyPick >= n - 1) { this.keyPick = -1; return false; } this.keyPick++; this.version++; return true;
        case "Backtab": if (this.keyPick <= 0) { this.keyPick = -1; return false; } this.keyPick--; this.version++; return true;
        default: return false;
      }
    }

    canvasFocus(has) { if (!has) { this.keyPick = -1; this.version++; } }

    corners() {
      const items = [...this.quad, ...this.tri].map((p, i) => {
        const value = this.byId.get(`Label5(${i})`);
        return { name: CornerNames[i], x: p[0], y: p[1], valueText: value.visible ? value.caption.trim() + "度" : "" };
      });
      const summary = `道具 ${this.line ? "直線" : this.memo ? "メモ" : "なし"}、方眼 ${this.grid ? "表示" : "非表示"}。`;
      return { selected: this.keyPick, items, summary };
    }

    pixels() {
      const w = Math.round(CanvasW * this.k), h = Math.round(CanvasH * this.k);
      if (!this.image || this.image.length !== w * h) { this.image = new Uint32Array(w * h); this.dirty = null; }
      const dirty = this.dirty;
      if (dirty === null) this.paint(w, h);
      this.dirty = [];
      return { width: w, height: h, data: this.image, dirty };
    }

    // The grey body between the figures, a disc of its hue at every corner and the ink, as a
    // plain scan-line fill: enough to see the picture and its colours arrive.
    paint(w, h) {
      const img = this.image, k = this.k;
      img.fill(0xffffffff);
      const quad = this.quad.map(([x, y]) => [x * k, y * k]);
      const tri = this.tri.map(([x, y]) => [x * k, y * k]);
      for (let y = 0; y < h; ++y) {
        const cy = y + 0.5, xs = [];
        for (const poly of [quad, tri])
          poly.forEach((a, i) => {
            const b = poly[(i + 1) % poly.length];
            if ((a[1] <= cy) !== (b[1] <= cy)) xs.push(a[0] + (cy - a[1]) / (b[1] - a[1]) * (b[0] - a[0]));
          });
        xs.sort((a, b) => a - b);
        for (let j = 0; j + 1 < xs.length; j += 2) {
          const x0 = Math.max(0, Math.round(xs[j])), x1 = Math.min(w, Math.round(xs[j + 1]));
          img.fill(0xffc0c0c0, y * w + x0, y * w + Math.max(x0, x1));
        }
      }
      const disc = (cx, cy, r, colour) => {
        for (let y = Math.max(0, Math.floor(cy - r)); y < Math.min(h, Math.ceil(cy + r)); ++y)
          for (let x = Math.max(0, Math.floor(cx - r)); x < Math.min(w, Math.ceil(cx + r)); ++x)
            if ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r) img[y * w + x] = (0xff000000 | colour) >>> 0;
      };
      [...quad, ...tri].forEach(([x, y], i) => disc(x, y, 15 * k, FanColours[i]));
      for (const stroke of this.ink) for (const [x, y] of stroke) disc(x * k, y * k, 1.5 * k, 0xff0000);
    }

    overlays() {
      const line = (a, b) => ({ x1: a[0], y1: a[1], x2: b[0], y2: b[1], colour: 0, width: 4, visible: true });
      const lines = [];
      for (let i = 0; i <= 25; ++i) lines.push({ x1: 0, y1: 25 * i, x2: 840, y2: 25 * i, colour: rgb(192, 192, 192), width: 1, visible: this.grid });
      for (let i = 0; i <= 35; ++i) lines.push({ x1: 25 * i, y1: 0, x2: 25 * i, y2: 625, colour: rgb(192, 192, 192), width: 1, visible: this.grid });
      this.quad.forEach((p, i) => lines.push(line(p, this.quad[(i + 1) % 4])));
      this.tri.forEach((p, i) => lines.push(line(p, this.tri[(i + 1) % 3])));
      const cx = (this.quad.reduce((s, p) => s + p[0], 0)) / 4, cy = (this.quad.reduce((s, p) => s + p[1], 0)) / 4;
      const letter = (p, i, out) => {
        const d = Math.hypot(p[0] - cx, p[1] - cy) || 1, f = out ? 26 : -26;
        return { id: i < 4 ? `Label2(${i})` : `Label8(${i - 4})`, left: p[0] + (p[0] - cx) / d * f - 14, top: p[1] + (p[1] - cy) / d * f - 14,
          caption: Letters[i], font: { face: "mincho", points: 21.75, bold: true }, colour: 0, background: rgb(255, 255, 255), visible: true, heightToEm: true };
      };
      const labels = [...this.quad.map((p, i) => letter(p, i, true)), ...this.tri.map((p, i) => letter(p, i + 4, false))];
      labels.push({ id: "Label7", left: 8, top: 8, caption: this.name || "", font: dialog, colour: 0, background: rgb(255, 255, 255), visible: true, heightToEm: false });
      const shapes = [{ left: 0, top: 0, width: 49, height: 33, colour: rgb(192, 192, 192), penWidth: 1, visible: false }];
      return { version: this.version, lines, shapes, labels };
    }
  }

  window.LessonCoreBridge = {
    standIn: true,
    start: () => Promise.resolve(new StandInCore()),
  };
})();
