// The canvas: the core's persistent image in one <canvas>, the overlay lines and shapes drawn
// above it in another, the overlay labels as text above both, and the corners as items a
// screen reader can reach. All three layers are sized in layout pixels and drawn at k device
// pixels per layout pixel (the layout's scale times the screen's pixel ratio), as the desktop
// draws its canvas at the screen's own resolution.
"use strict";

(function (web) {
  const littleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;

  // The core's pixels are 0xAARRGGBB words (bytes B, G, R, A in memory); ImageData wants the
  // bytes R, G, B, A, which read as one little-endian word is 0xAABBGGRR: red and blue swap.
  // The image is opaque as the desktop's RGB32 is: whatever the alpha byte holds, it shows.
  function convert(src, dst, width, x, y, w, h) {
    if (littleEndian) {
      for (let row = y; row < y + h; ++row) {
        let i = row * width + x;
        const end = i + w;
        for (; i < end; ++i) {
          const p = src[i];
          dst[i] = 0xff000000 | (p & 0x0000ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
        }
      }
      return;
    }
    const bytes = new Uint8Array(dst.buffer, dst.byteOffset, dst.byteLength);
    for (let row = y; row < y + h; ++row)
      for (let i = row * width + x, end = i + w; i < end; ++i) {
        const p = src[i];
        bytes[4 * i] = (p >>> 16) & 0xff;
        bytes[4 * i + 1] = (p >>> 8) & 0xff;
        bytes[4 * i + 2] = p & 0xff;
        bytes[4 * i + 3] = 0xff;
      }
  }

  // The changed areas cut to the image, as boxes [x0, y0, x1, y1). The core has already put
  // near areas together (each put of an area has a cost of its own).
  function clipAreas(areas, width, height) {
    const out = [];
    for (const a of areas) {
      const x0 = Math.max(0, a.x), y0 = Math.max(0, a.y);
      const x1 = Math.min(width, a.x + a.w), y1 = Math.min(height, a.y + a.h);
      if (x1 > x0 && y1 > y0) out.push([x0, y0, x1, y1]);
    }
    return out;
  }

  // Two records draw the same: the same numbers, or both hidden (a hidden eraser ring follows
  // the pointer everywhere).
  const sameLine = (a, b) =>
    a === b || (a && b && a.visible === b.visible && (!a.visible || (a.x1 === b.x1 && a.y1 === b.y1 &&
      a.x2 === b.x2 && a.y2 === b.y2 && a.colour === b.colour && a.width === b.width)));
  const sameShape = (a, b) =>
    a === b || (a && b && a.visible === b.visible && (!a.visible || (a.left === b.left && a.top === b.top &&
      a.width === b.width && a.height === b.height && a.colour === b.colour && a.penWidth === b.penWidth)));
  const sameList = (a, b, same) => a.length === b.length && a.every((r, i) => same(r, b[i]));

  class CanvasView {
    constructor(host) {
      this.host = host;
      this.picture = host.querySelector("#picture");
      this.overlay = host.querySelector("#overlay");
      this.labelLayer = host.querySelector("#labels");
      this.cornerLayer = host.querySelector("#corners");
      this.mark = host.querySelector("#focusmark");
      this.k = 1;
      this.image = null;
      this.words = null;
      this.pictureContext = null;
      this.overlayVersion = -1;
      this.drawn = null; // {k, lines, shapes}: what the overlay canvas shows
      this.labels = new Map(); // id -> {span, record, shown: what was written into it}
      this.cornerItems = [];
      this.cornersShown = null;
    }

    setScale(k) {
      if (k === this.k) return;
      this.k = k;
      this.overlayVersion = -1; // drawn again at the new resolution
    }

    // The core's bytes as the canvas takes them when it gives them (an image over its memory,
    // made again only when that moved), else its words converted here.
    drawPixels(px) {
      const { width, height, data, rgba } = px;
      let dirty = px.dirty;
      if (this.picture.width !== width || this.picture.height !== height || !this.pictureContext) {
        this.picture.width = width;
        this.picture.height = height;
        dirty = null;
      }
      if (!this.pictureContext) this.pictureContext = this.picture.getContext("2d", { alpha: false });
      let image = this.image;
      if (rgba) {
        if (!image || image.data.buffer !== rgba.buffer || image.data.byteOffset !== rgba.byteOffset ||
            image.width !== width || image.height !== height)
          image = this.image = new ImageData(rgba, width, height);
        this.words = null;
      } else if (!image || image.width !== width || image.height !== height || !this.words) {
        image = this.image = new ImageData(width, height);
        this.words = new Uint32Array(image.data.buffer);
      }
      const ctx = this.pictureContext;
      const boxes = dirty === null ? [[0, 0, width, height]] : clipAreas(dirty, width, height);
      for (const [x0, y0, x1, y1] of boxes) {
        if (!rgba) convert(data, this.words, width, x0, y0, x1 - x0, y1 - y0);
        ctx.putImageData(image, 0, 0, x0, y0, x1 - x0, y1 - y0);
      }
    }

    // The lines and shapes are drawn again, all of them, only when one of them changed (or the
    // resolution did); the labels only where theirs did. Not only the changed areas under a
    // clip: the browser's canvas draws a line cut by a clip with other edge pixels than the
    // same line drawn whole, so a picture patched by areas would not be the picture drawn at
    // once.
    drawOverlays(ov) {
      if (ov.version === this.overlayVersion) return;
      this.overlayVersion = ov.version;
      const k = this.k;
      const c = this.overlay;
      const w = Math.round(846 * k), h = Math.round(630 * k);
      const d = this.drawn;
      const resized = c.width !== w || c.height !== h;
      if (resized || !d || d.k !== k || !sameList(ov.lines, d.lines, sameLine) ||
          !sameList(ov.shapes, d.shapes, sameShape)) {
        if (resized) {
          c.width = w;
          c.height = h;
        }
        this.drawFigures(c.getContext("2d"), ov, k, w, h);
        this.drawn = { k, lines: ov.lines.slice(), shapes: ov.shapes.slice() };
      }
      this.drawLabels(ov.labels);
    }

    drawFigures(ctx, ov, k, w, h) {
      ctx.clearRect(0, 0, w, h);
      // The context's state is set only where it changes: most lines share their look.
      let colour = null, cap = null, width = null;
      const look = (c, lineCap, lineWidth) => {
        if (c !== colour) ctx.strokeStyle = web.cssColour((colour = c));
        if (lineCap !== cap) ctx.lineCap = cap = lineCap;
        if (lineWidth !== width) ctx.lineWidth = width = lineWidth;
      };
      for (const line of ov.lines) {
        if (!line.visible) continue;
        ctx.beginPath();
        if (line.width > 1) {
          // Round ends, as the layout's lines have.
          look(line.colour, "round", line.width * k);
          ctx.moveTo(line.x1 * k, line.y1 * k);
          ctx.lineTo(line.x2 * k, line.y2 * k);
        } else {
          // A whole number of device pixels on the pixel grid, or the grid's lines would look
          // one or two rows wide by where they fall.
          const px = Math.max(1, Math.round(k));
          const snap = (v) => Math.floor(v * k) + (px % 2) / 2;
          look(line.colour, "butt", px);
          ctx.moveTo(snap(line.x1), snap(line.y1));
          ctx.lineTo(snap(line.x2), snap(line.y2));
        }
        ctx.stroke();
      }
      for (const shape of ov.shapes) {
        if (!shape.visible) continue;
        const d = Math.min(shape.width, shape.height);
        look(shape.colour, cap, Math.max(1, shape.penWidth) * k);
        ctx.beginPath();
        ctx.arc((shape.left + shape.width / 2) * k, (shape.top + shape.height / 2) * k, (d / 2) * k, 0, 2 * Math.PI);
        ctx.stroke();
      }
    }

    // Only what differs from what a span shows is written: every write of a style makes the
    // browser work out the span's look again.
    drawLabels(labels) {
      for (const l of labels) {
        let entry = this.labels.get(l.id);
        if (!entry) {
          const span = document.createElement("span");
          span.dataset.label = l.id;
          this.labelLayer.append(span);
          entry = { span, record: null, shown: {} };
          this.labels.set(l.id, entry);
        }
        if (entry.record === l) continue;
        entry.record = l;
        const { span, shown } = entry;
        // Typed names are text, never markup; a line break of any kind starts a new line, as
        // on the desktop (CSS would show a lone carriage return as a blank).
        const text = l.caption.replace(/\r\n|[\r\u2028\u2029]/g, "\n");
        if (shown.text !== text) span.textContent = shown.text = text;
        const place = (v) => `${Math.floor(Math.max(-1e7, Math.min(1e7, v)) + 0.5)}px`;
        const style = {
          left: place(l.left),
          top: place(l.top),
          font: `${l.font.bold ? "bold " : ""}${l.font.points > 0 ? l.font.points : 9}pt ${
            l.font.face === "mincho" ? "var(--mincho)" : "var(--gothic)"}`,
          lineHeight: l.heightToEm ? "1" : "",
          color: web.cssColour(l.colour),
          background: l.background === null ? "transparent" : web.cssColour(l.background),
        };
        for (const name in style)
          if (shown[name] !== style[name]) span.style[name] = shown[name] = style[name];
        const hidden = !l.visible || l.caption === "";
        if (shown.hidden !== hidden) span.hidden = shown.hidden = hidden;
      }
    }

    // The corners as items the screen reader reads with their angle, placed where they lie;
    // the chosen one is the canvas's active item and wears the focus ring.
    showCorners(corners, focused) {
      if (corners === this.cornersShown && focused === this.cornersFocused) return;
      this.cornersShown = corners;
      this.cornersFocused = focused;
      const items = corners.items;
      while (this.cornerItems.length < items.length) {
        const div = document.createElement("div");
        div.id = `corner-${this.cornerItems.length}`;
        div.setAttribute("role", "img");
        this.cornerLayer.append(div);
        this.cornerItems.push({ div, shown: null });
      }
      items.forEach((c, i) => {
        const item = this.cornerItems[i];
        if (item.shown === c) return;
        const old = item.shown || {};
        item.shown = c;
        const div = item.div;
        const name = c.valueText ? `${c.name} ${c.valueText}` : c.name;
        if (div.getAttribute("aria-label") !== name) div.setAttribute("aria-label", name);
        if (old.x !== c.x) div.style.left = `${c.x}px`;
        if (old.y !== c.y) div.style.top = `${c.y}px`;
      });
      const chosen = corners.selected >= 0 && corners.selected < items.length ? corners.selected : -1;
      const active = chosen >= 0 ? this.cornerItems[chosen].div.id : null;
      if (this.host.getAttribute("aria-activedescendant") !== active) {
        if (active) this.host.setAttribute("aria-activedescendant", active);
        else this.host.removeAttribute("aria-activedescendant");
      }
      if (corners.summary && this.host.getAttribute("aria-description") !== corners.summary)
        this.host.setAttribute("aria-description", corners.summary);
      const showMark = chosen >= 0 && focused;
      if (this.mark.hidden !== !showMark) this.mark.hidden = !showMark;
      if (showMark) {
        const left = `${Math.round(items[chosen].x)}px`, top = `${Math.round(items[chosen].y)}px`;
        if (this.mark.style.left !== left) this.mark.style.left = left;
        if (this.mark.style.top !== top) this.mark.style.top = top;
      }
    }
  }

  web.CanvasView = CanvasView;
  web.convertPixels = convert;
})((window.LessonWeb = window.LessonWeb || {}));
