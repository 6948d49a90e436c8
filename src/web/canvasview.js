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
      this.overlayVersion = -1;
      this.labels = new Map();
      this.cornerItems = [];
    }

    setScale(k) {
      if (k === this.k) return;
      this.k = k;
      this.overlayVersion = -1; // drawn again at the new resolution
    }

    drawPixels(px) {
      const { width, height, data } = px;
      let dirty = px.dirty;
      if (!this.image || this.image.width !== width || this.image.height !== height) {
        this.picture.width = width;
        this.picture.height = height;
        this.image = new ImageData(width, height);
        this.words = new Uint32Array(this.image.data.buffer);
        dirty = null;
      }
      const ctx = this.picture.getContext("2d", { alpha: false });
      const areas = dirty === null ? [{ x: 0, y: 0, w: width, h: height }] : dirty;
      for (const a of areas) {
        const x = Math.max(0, a.x), y = Math.max(0, a.y);
        const w = Math.min(width, a.x + a.w) - x, h = Math.min(height, a.y + a.h) - y;
        if (w <= 0 || h <= 0) continue;
        convert(data, this.words, width, x, y, w, h);
        ctx.putImageData(this.image, 0, 0, x, y, w, h);
      }
    }

    drawOverlays(ov) {
      if (ov.version === this.overlayVersion) return;
      this.overlayVersion = ov.version;
      const k = this.k;
      const c = this.overlay;
      const w = Math.round(846 * k), h = Math.round(630 * k);
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
      }
      const ctx = c.getContext("2d");
      ctx.clearRect(0, 0, w, h);
      for (const line of ov.lines) {
        if (!line.visible) continue;
        ctx.strokeStyle = web.cssColour(line.colour);
        ctx.beginPath();
        if (line.width > 1) {
          // Round ends, as the layout's lines have.
          ctx.lineCap = "round";
          ctx.lineWidth = line.width * k;
          ctx.moveTo(line.x1 * k, line.y1 * k);
          ctx.lineTo(line.x2 * k, line.y2 * k);
        } else {
          // A whole number of device pixels on the pixel grid, or the grid's lines would look
          // one or two rows wide by where they fall.
          const px = Math.max(1, Math.round(k));
          const snap = (v) => Math.floor(v * k) + (px % 2) / 2;
          ctx.lineCap = "butt";
          ctx.lineWidth = px;
          ctx.moveTo(snap(line.x1), snap(line.y1));
          ctx.lineTo(snap(line.x2), snap(line.y2));
        }
        ctx.stroke();
      }
      for (const shape of ov.shapes) {
        if (!shape.visible) continue;
        const d = Math.min(shape.width, shape.height);
        ctx.strokeStyle = web.cssColour(shape.colour);
        ctx.lineWidth = Math.max(1, shape.penWidth) * k;
        ctx.beginPath();
        ctx.arc((shape.left + shape.width / 2) * k, (shape.top + shape.height / 2) * k, (d / 2) * k, 0, 2 * Math.PI);
        ctx.stroke();
      }
      this.drawLabels(ov.labels);
    }

    drawLabels(labels) {
      for (const l of labels) {
        let span = this.labels.get(l.id);
        if (!span) {
          span = document.createElement("span");
          span.dataset.label = l.id;
          this.labelLayer.append(span);
          this.labels.set(l.id, span);
        }
        // Typed names are text, never markup; a line break of any kind starts a new line, as
        // on the desktop (CSS would show a lone carriage return as a blank).
        const text = l.caption.replace(/\r\n|[\r\u2028\u2029]/g, "\n");
        if (span.textContent !== text) span.textContent = text;
        const place = (v) => `${Math.floor(Math.max(-1e7, Math.min(1e7, v)) + 0.5)}px`;
        span.style.left = place(l.left);
        span.style.top = place(l.top);
        span.style.font = `${l.font.bold ? "bold " : ""}${l.font.points > 0 ? l.font.points : 9}pt ${
          l.font.face === "mincho" ? "var(--mincho)" : "var(--gothic)"}`;
        span.style.lineHeight = l.heightToEm ? "1" : "";
        span.style.color = web.cssColour(l.colour);
        span.style.background = l.background === null ? "transparent" : web.cssColour(l.background);
        span.hidden = !l.visible || l.caption === "";
      }
    }

    // The corners as items the screen reader reads with their angle, placed where they lie;
    // the chosen one is the canvas's active item and wears the focus ring.
    showCorners(corners, focused) {
      const items = corners.items;
      while (this.cornerItems.length < items.length) {
        const div = document.createElement("div");
        div.id = `corner-${this.cornerItems.length}`;
        div.setAttribute("role", "img");
        this.cornerLayer.append(div);
        this.cornerItems.push(div);
      }
      items.forEach((c, i) => {
        const div = this.cornerItems[i];
        const name = c.valueText ? `${c.name} ${c.valueText}` : c.name;
        if (div.getAttribute("aria-label") !== name) div.setAttribute("aria-label", name);
        div.style.left = `${c.x}px`;
        div.style.top = `${c.y}px`;
      });
      const chosen = corners.selected >= 0 && corners.selected < items.length ? corners.selected : -1;
      if (chosen >= 0) this.host.setAttribute("aria-activedescendant", this.cornerItems[chosen].id);
      else this.host.removeAttribute("aria-activedescendant");
      if (corners.summary) this.host.setAttribute("aria-description", corners.summary);
      const showMark = chosen >= 0 && focused;
      this.mark.hidden = !showMark;
      if (showMark) {
        this.mark.style.left = `${Math.round(items[chosen].x)}px`;
        this.mark.style.top = `${Math.round(items[chosen].y)}px`;
      }
    }
  }

  web.CanvasView = CanvasView;
  web.convertPixels = convert;
})((window.LessonWeb = window.LessonWeb || {}));
