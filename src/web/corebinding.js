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
//                       dirty: [{x, y, w, h}] changed since the last call, null: all};
//                       data may be a view of the core's memory: valid until the next call
//   overlays()       -> {version, lines: [{x1, y1, x2, y2, colour, width, visible}] in paint
//                       order, shapes: [{left, top, width, height, colour, penWidth, visible}],
//                       labels: [{id, left, top, caption, font, colour, background, visible,
//                       heightToEm, width, height}]}; version changes whenever anything in
//                       them does; what shows only on the focused canvas (the keyboard's
//                       crosshair) is not visible while the canvas has no focus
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
  // The faces the labels on the canvas are drawn in (page.css's --gothic and --mincho).
  function fontList(name) {
    return getComputedStyle(document.documentElement).getPropertyValue(name).trim() || "sans-serif";
  }

  // A caption's extent as the page draws it: the widest line, and the lines' height (a
  // line's height in the font, or its em where the label asks for that).
  function makeMeasure() {
    const ctx = document.createElement("canvas").getContext("2d");
    const families = { gothic: fontList("--gothic"), mincho: fontList("--mincho") };
    return (caption, face, points, bold, heightToEm) => {
      const size = points > 0 ? points : 9;
      const px = (size * 4) / 3;
      ctx.font = `${bold ? "bold " : ""}${size}pt ${face === "mincho" ? families.mincho : families.gothic}`;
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
  }

  class CompiledCore {
    constructor(module) {
      this.onUpdate = null;
      this.lesson = new module.LessonModule(makeMeasure(), (id, ms) => {
        setTimeout(() => {
          this.lesson.fireTimer(id);
          if (this.onUpdate) this.onUpdate();
        }, ms);
      });
      this.lesson.start();
      // The embedded faces may arrive after the first measure: the labels are measured again.
      if (document.fonts && document.fonts.ready)
        document.fonts.ready.then(() => {
          this.lesson.remeasure();
          if (this.onUpdate) this.onUpdate();
        });
    }

    table() { return this.lesson.table(); }
    changes() { return this.lesson.changes(); }
    setScale(k) { this.lesson.setScale(k); }
    pointer(kind, button, x, y) { this.lesson.pointer(kind, button, x, y); }
    click(name, index) { return this.lesson.click(name, index); }
    key(code, mods) { return this.lesson.key(code, mods); }
    canvasFocus(has) { this.lesson.canvasFocus(!!has); }
    pixels() { return this.lesson.pixels(); }
    // The records as the page draws them; made again only when something in them changed.
    overlays() {
      const version = this.lesson.overlayVersion();
      if (this.overlayCache && this.overlayCache.version === version) return this.overlayCache;
      const n = this.lesson.overlayNumbers();
      const d = n.data;
      const lines = [], shapes = [];
      let i = 0;
      for (let k = 0; k < n.lines; ++k, i += 7)
        lines.push({ x1: d[i], y1: d[i + 1], x2: d[i + 2], y2: d[i + 3], colour: d[i + 4], width: d[i + 5], visible: d[i + 6] !== 0 });
      for (let k = 0; k < n.shapes; ++k, i += 7)
        shapes.push({ left: d[i], top: d[i + 1], width: d[i + 2], height: d[i + 3], colour: d[i + 4], penWidth: d[i + 5], visible: d[i + 6] !== 0 });
      this.overlayCache = { version, lines, shapes, labels: this.lesson.overlayLabels() };
      return this.overlayCache;
    }
    corners() { return this.lesson.corners(); }
    requests() { return this.lesson.requests(); }
    answer(id, value) {
      if (typeof value === "string") this.lesson.answerText(id, value);
      else this.lesson.answerPrinted(id, !!value);
    }
    caption(name, index) { return this.lesson.caption(name, index); }
  }

  window.LessonCoreBridge = {
    start: () =>
      (document.fonts && document.fonts.load
        ? Promise.all([
            document.fonts.load(`bold 21.75pt ${fontList("--mincho")}`, "ＡＢＣDＰＱＲ"),
            document.fonts.load(`9pt ${fontList("--gothic")}`, "名前"),
          ]).catch(() => null)
        : Promise.resolve()
      )
        .then(() => createLessonCore())
        .then((module) => new CompiledCore(module)),
  };
})();
