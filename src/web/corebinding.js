// The page's one way into the lesson, over the compiled core: LessonCoreBridge.start() makes
// the module (its wasm is inside the page), gives it the page's text measure and timers, and
// answers with a core object; the rest of the page uses nothing else of it. The module's own
// functions are the lesson's; this file only adapts their shapes. (A page's test may build the
// page over a core of its own offering the same: tests/web/fixtures/tinycore.js.)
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
//                       dirty: [{x, y, w, h}] changed since the last call, null: all,
//                       rgba (may be absent): Uint8ClampedArray of the same pixels as a
//                       canvas's image data holds them, up to date at least in dirty};
//                       data and rgba may be views of the core's memory: valid until the
//                       next call
//   overlays()       -> {version, lines: [{x1, y1, x2, y2, colour, width, visible}] in paint
//                       order, shapes: [{left, top, width, height, colour, penWidth, visible}],
//                       labels: [{id, left, top, caption, font, colour, background, visible,
//                       heightToEm, width, height}]}; version changes whenever anything in
//                       them does, and a record that did not change is the same object as
//                       at the last call; what shows only on the focused canvas (the
//                       keyboard's crosshair) is not visible while the canvas has no focus
//   corners()        -> {selected (-1: none), items: [{name, x, y, valueText}], summary}
//   requests()       -> [{id, kind: "askText", title, message} | {id, kind: "print"}
//                       | {id, kind: "tell", title, text} | {id, kind: "quit"}
//                       | {id, kind: "dropFocus"}], since the last call
//   answer(id, value)   askText: the typed text ("" when cancelled); print: whether the
//                       browser's print dialog was opened
//   onUpdate            set by the page: a function the core calls when something changed
//                       without an input (a timer of its own ran), so the page looks again
"use strict";

(function () {
  // A caption's extent as the page draws it: the widest line, and the lines' height (a
  // line's height in the font, or its em where the label asks for that). The core asks for
  // the same captions more than once (a letter for its place and for its size): the answers
  // are kept until a face arrives, which may change them.
  function makeMeasure(early) {
    const ctx = document.createElement("canvas").getContext("2d");
    // The head's script read them already (page.css's --gothic and --mincho); reading them
    // here again would make the browser work out the whole page's style while it is built.
    const families = early.families;
    const known = new Map();
    let font = "";
    const forget = () => {
      known.clear();
      font = "";
    };
    if (document.fonts && document.fonts.addEventListener) document.fonts.addEventListener("loadingdone", forget);
    const measure = (caption, face, points, bold, heightToEm) => {
      const key = `${face} ${points} ${bold} ${heightToEm} ${caption}`;
      let size = known.get(key);
      if (!size) {
        // Typed names are measured too: what is kept stays small.
        if (known.size >= 256) known.clear();
        known.set(key, (size = measureAnew(caption, face, points, bold, heightToEm)));
      }
      return size;
    };
    measure.forget = forget;
    const measureAnew = (caption, face, points, bold, heightToEm) => {
      const size = points > 0 ? points : 9;
      const px = (size * 4) / 3;
      const wanted = `${bold ? "bold " : ""}${size}pt ${face === "mincho" ? families.mincho : families.gothic}`;
      // Setting the font parses it again, even when it is the same.
      if (wanted !== font) ctx.font = font = wanted;
      const lines = caption.split(/\r\n|[\r\n\u2028\u2029]/);
      let width = 0, ascent = 0, descent = 0;
      for (const line of lines) {
        const m = ctx.measureText(line);
        width = Math.max(width, m.width);
        ascent = Math.max(ascent, m.fontBoundingBoxAscent || 0);
        descent = Math.max(descent, m.fontBoundingBoxDescent || 0);
      }
      const line = ascent + descent > 0 ? Math.ceil(ascent + descent) : Math.ceil(px * 1.2);
      const height = heightToEm ? Math.min(line, Math.round(px)) : line;
      // Whole pixels, the advance rounded as the desktop's font metrics round it.
      return { w: Math.round(width), h: height * lines.length };
    };
    return measure;
  }

  class CompiledCore {
    constructor(module, early) {
      this.onUpdate = null;
      const measure = makeMeasure(early);
      this.lesson = new module.LessonModule(measure, (id, ms) => {
        setTimeout(() => {
          this.lesson.fireTimer(id);
          if (this.onUpdate) this.onUpdate();
        }, ms);
      });
      this.lesson.start();
      // The embedded faces may arrive after the first measure: the labels are measured again.
      if (document.fonts && document.fonts.ready)
        document.fonts.ready.then(() => {
          measure.forget();
          this.lesson.remeasure();
          if (this.onUpdate) this.onUpdate();
        });
    }

    table() { return JSON.parse(this.lesson.table()); }
    changes() { return this.lesson.changes(); }
    setScale(k) { this.lesson.setScale(k); }
    pointer(kind, button, x, y) { this.lesson.pointer(kind, button, x, y); }
    click(name, index) { return this.lesson.click(name, index); }
    key(code, mods) { return this.lesson.key(code, mods); }
    canvasFocus(has) { this.lesson.canvasFocus(!!has); }
    pixels() {
      const px = this.lesson.pixels();
      px.rgba = new Uint8ClampedArray(px.rgba.buffer, px.rgba.byteOffset, px.rgba.length);
      if (px.dirty !== null) {
        const d = px.dirty, areas = new Array(d.length >> 2);
        for (let i = 0; i < areas.length; ++i)
          areas[i] = { x: d[4 * i], y: d[4 * i + 1], w: d[4 * i + 2], h: d[4 * i + 3] };
        px.dirty = areas;
      }
      return px;
    }
    // The records as the page draws them. The module tells only what changed since the last
    // look; a changed record is a new object, an unchanged one stays the same object, so the
    // page sees at a glance what it must draw again.
    overlays() {
      const u = this.lesson.overlayChanges();
      if (u === null && this.overlayCache) return this.overlayCache;
      const old = this.overlayCache;
      const all = !old || u.all;
      const lines = all ? new Array(u.lineCount) : old.lines.slice();
      const shapes = all ? new Array(u.shapeCount) : old.shapes.slice();
      const labels = all ? new Array(u.labelCount) : old.labels.slice();
      const d = u.data;
      let i = 0;
      for (let n = 0; n < u.lines; ++n, i += 8)
        lines[d[i]] = { x1: d[i + 1], y1: d[i + 2], x2: d[i + 3], y2: d[i + 4], colour: d[i + 5], width: d[i + 6], visible: d[i + 7] !== 0 };
      for (let n = 0; n < u.shapes; ++n, i += 8)
        shapes[d[i]] = { left: d[i + 1], top: d[i + 2], width: d[i + 3], height: d[i + 4], colour: d[i + 5], penWidth: d[i + 6], visible: d[i + 7] !== 0 };
      for (const l of u.labels) {
        labels[l.index] = l;
        delete l.index;
      }
      this.overlayCache = { version: (old ? old.version : 0) + 1, lines, shapes, labels };
      return this.overlayCache;
    }
    // The corners, kept whole here from what the module says changed.
    corners() {
      const u = this.lesson.cornerChanges();
      if (u === null) return this.cornerCache;
      const old = this.cornerCache;
      const items = old && old.items.length === u.count ? old.items.slice() : new Array(u.count);
      for (const c of u.items) {
        items[c.index] = { name: c.name, x: c.x, y: c.y, valueText: c.valueText };
      }
      const summary = u.summary !== undefined ? u.summary : old ? old.summary : "";
      this.cornerCache = { selected: u.selected, items, summary };
      return this.cornerCache;
    }
    requests() { return this.lesson.requests(); }
    answer(id, value) {
      if (typeof value === "string") this.lesson.answerText(id, value);
      else this.lesson.answerPrinted(id, !!value);
    }
    caption(name, index) { return this.lesson.caption(name, index); }
  }

  // The module, made while the faces still load: its wasm was compiled from the page's head
  // (earlystart.js, which also asked for the faces) while the page was read. The module has
  // no wasm of its own to fetch: the page is its only source.
  function makeModule(early) {
    return createLessonCore({
      instantiateWasm(imports, receive) {
        // Instantiated as soon as it is compiled: a module this small may be instantiated on
        // the page's thread, and the promise's way costs another turn of the browser's tasks.
        // A browser that refuses (a RangeError) gets the promise's way.
        const instantiate = (compiled) => {
          try {
            return new WebAssembly.Instance(compiled, imports);
          } catch (e) {
            if (e instanceof RangeError) return WebAssembly.instantiate(compiled, imports);
            throw e;
          }
        };
        early.wasm
          .then((compiled) => Promise.resolve(instantiate(compiled)).then((i) => receive(i, compiled)))
          .catch((e) => console.error(`the lesson's core could not start: ${e}`));
        return {};
      },
    });
  }

  window.LessonCoreBridge = {
    start: () => {
      const early = window.LessonWeb.early;
      // After the faces, the document's own word that they are in (it comes in a task of the
      // browser's, which a long first frame would otherwise hold back until after it was
      // painted, and the labels would be measured a second time then).
      const ready = early.fonts.then(() => document.fonts && document.fonts.ready);
      return Promise.all([ready, makeModule(early)]).then(([, module]) => new CompiledCore(module, early));
    },
  };
})();
