// The window's controls as real HTML controls, made from the core's control table and kept in
// step with its change records. A user's click goes to the core; the core's answer (which may
// check another option, or none) is what the controls then show.
"use strict";

(function (web) {
  const css = (rgb) => `rgb(${(rgb >> 16) & 255}, ${(rgb >> 8) & 255}, ${rgb & 255})`;

  function fontFamily(face) {
    return face === "mincho" ? "var(--mincho)" : "var(--gothic)";
  }

  function applyFont(el, font) {
    // Points as the desktop has them at 96 dots per inch; the dialog font is 9 points.
    el.style.fontFamily = fontFamily(font.face);
    el.style.fontSize = `${font.points > 0 ? font.points : 9}pt`;
    el.style.fontWeight = font.bold ? "bold" : "normal";
  }

  class ControlView {
    // onClick(name, index) is called for a user's click; the caller passes it to the core and
    // then hands the core's changes back through apply().
    constructor(client, canvasHost, onClick) {
      this.client = client;
      this.canvasHost = canvasHost;
      this.onClick = onClick;
      this.records = new Map();
      this.elements = new Map();
      this.onCaption = null; // (record) for the readouts' speech
    }

    // The document's order: the Tab stops in Tab order, and each text that is no Tab stop
    // just before the first stop that follows it in reading order (the tool row left to right,
    // then the canvas, then the panel top to bottom), so that a screen reader reading on
    // meets the panel's titles and values beside their boxes.
    static documentOrder(table) {
      const key = (r) => {
        const p = r.place;
        const area = p.y < 48 ? 0 : p.x >= 856 ? 2 : 1;
        return area === 0 ? [0, p.x, p.y] : [area, p.y, p.x];
      };
      const after = (a, b) => {
        const ka = key(a), kb = key(b);
        for (let i = 0; i < 3; ++i) if (ka[i] !== kb[i]) return ka[i] > kb[i];
        return false;
      };
      const stops = table.filter((r) => r.tab >= 0).sort((a, b) => a.tab - b.tab);
      const before = stops.map(() => []);
      const rest = [];
      for (const r of table) {
        if (r.tab >= 0) continue;
        const i = stops.findIndex((stop) => after(stop, r));
        (i < 0 ? rest : before[i]).push(r);
      }
      // The table's own order is the order it was built in, not where things lie: texts are
      // read line by line, those beside each other on a line (mostly overlapping heights,
      // as a readout's name and value) left to right.
      const sameLine = (a, b) => {
        const top = Math.max(a.place.y, b.place.y);
        const bottom = Math.min(a.place.y + a.place.h, b.place.y + b.place.h);
        return bottom - top > Math.min(a.place.h, b.place.h) / 2;
      };
      const byPlace = (a, b) => {
        const ka = key(a), kb = key(b);
        if (ka[0] !== kb[0]) return ka[0] - kb[0];
        if (ka[0] !== 0 && sameLine(a, b)) return a.place.x - b.place.x;
        return after(a, b) ? 1 : after(b, a) ? -1 : 0;
      };
      return stops.flatMap((stop, i) => [...before[i].sort(byPlace), stop]).concat(rest.sort(byPlace));
    }

    // Built apart from the document and put in at once.
    build(table) {
      const built = document.createDocumentFragment();
      for (const r of ControlView.documentOrder(table)) {
        this.records.set(r.id, r);
        if (r.kind === "window") {
          document.title = r.caption;
          continue;
        }
        const el = r.kind === "canvas" ? this.canvasHost : this.make(r);
        el.id = el.id || `c-${r.id.replace(/[()]/g, "_")}`;
        el.dataset.control = r.id;
        el.classList.add("control");
        this.elements.set(r.id, el);
        built.append(el);
        this.show(r);
      }
      this.client.insertBefore(built, this.client.querySelector("#endnote"));
    }

    make(r) {
      switch (r.kind) {
        case "button": {
          const b = document.createElement("button");
          b.type = "button";
          b.addEventListener("click", () => this.onClick(r.name, r.index));
          return b;
        }
        case "check":
        case "option": {
          const label = document.createElement("label");
          const input = document.createElement("input");
          // No shared name: each option is a Tab stop of its own, and the arrows do not choose
          // (the seventeen are one choice, kept by the core, not by the browser).
          input.type = r.kind === "check" ? "checkbox" : "radio";
          input.addEventListener("click", () => {
            this.onClick(r.name, r.index);
            // What the core decided, whatever the browser toggled.
            input.checked = this.records.get(r.id).checked;
          });
          const caption = document.createElement("span");
          caption.className = "caption";
          label.append(input, caption);
          return label;
        }
        default: {
          const span = document.createElement("span");
          span.classList.add("label");
          return span;
        }
      }
    }

    // The whole look of one control from its record.
    show(r) {
      const el = this.elements.get(r.id);
      const s = el.style;
      s.left = `${r.place.x}px`;
      s.top = `${r.place.y}px`;
      s.width = `${r.place.w}px`;
      s.height = `${r.place.h}px`;
      if (r.kind === "canvas") {
        el.setAttribute("aria-label", r.accessibleName || r.caption);
        if (r.accessibleDescription) el.setAttribute("aria-description", r.accessibleDescription);
        return;
      }
      applyFont(el, r.font);
      if (r.kind === "label") {
        el.classList.toggle("autosize", r.autoSize);
        if (r.alignRight) {
          // Auto-sized and right-aligned: the right edge stays where the layout puts it.
          s.left = "auto";
          s.right = `${1024 - (r.place.x + r.place.w)}px`;
        }
        s.color = css(r.textColour);
        s.background = r.background === null ? "transparent" : css(r.background);
      }
      if (r.textColour && r.kind !== "label") el.style.color = css(r.textColour);
      this.caption(r);
      this.state(r);
      if (r.accessibleDescription) this.target(r).setAttribute("aria-description", r.accessibleDescription);
    }

    // The element that takes the focus and has the state: the button, the box; a label itself.
    target(r) {
      const el = this.elements.get(r.id);
      return r.kind === "check" || r.kind === "option" ? el.querySelector("input") : el;
    }

    // Only what differs is written: a readout's caption changes at every step of a drag, and
    // each write makes the browser look at the element again.
    caption(r) {
      const el = this.elements.get(r.id);
      // Captions are text, never markup.
      if (r.kind === "check" || r.kind === "option") {
        const caption = el.querySelector(".caption");
        if (caption.textContent !== r.caption) caption.textContent = r.caption;
        // A box as narrow as its mark shows no caption.
        el.classList.toggle("nocaption", r.caption === "" || r.place.w <= 17);
      } else if (el.textContent !== r.caption) el.textContent = r.caption;
      const name = r.accessibleName || "";
      const t = this.target(r);
      // A text that does not read well aloud ("°") is read by its name ("度").
      if (r.kind === "label" && name && t.getAttribute("role") !== "img") t.setAttribute("role", "img");
      if (name) {
        if (t.getAttribute("aria-label") !== name) t.setAttribute("aria-label", name);
      } else if (t.hasAttribute("aria-label")) t.removeAttribute("aria-label");
    }

    state(r) {
      const el = this.elements.get(r.id);
      const t = this.target(r);
      if (r.visible) el.removeAttribute("data-hidden");
      else el.setAttribute("data-hidden", "");
      if (r.kind === "button" || r.kind === "check" || r.kind === "option") {
        t.disabled = !r.enabled || !r.visible;
        el.classList.toggle("disabled", !r.enabled);
      }
      if (r.kind === "check" || r.kind === "option") t.checked = r.checked;
      if (r.kind === "button") {
        el.style.fontWeight = r.font.bold ? "bold" : "normal";
        // A bold caption is how a tool shows it is on; say it to the ear as well.
        if (r.switchesMode) t.setAttribute("aria-pressed", r.font.bold ? "true" : "false");
      }
    }

    apply(changes) {
      for (const c of changes) {
        const r = this.records.get(c.id);
        if (!r) continue;
        switch (c.change) {
          case "caption":
            r.caption = c.value;
            if (r.kind === "window") document.title = c.value;
            else this.caption(r);
            if (this.onCaption) this.onCaption(r);
            break;
          case "visible":
            r.visible = c.value;
            if (r.kind !== "window") this.state(r);
            if (this.onCaption) this.onCaption(r);
            break;
          case "enabled":
          case "checked":
            r[c.change] = c.value;
            if (r.kind !== "window") this.state(r);
            break;
          case "bold":
            r.font = { ...r.font, bold: c.value };
            if (r.kind !== "window") this.state(r);
            break;
          case "place":
            r.place = { ...c.value };
            if (r.kind !== "window") this.show(r);
            break;
          case "font":
            r.font = { ...c.value };
            if (r.kind !== "window") this.show(r);
            break;
          default:
            break;
        }
      }
    }

    record(id) {
      return this.records.get(id);
    }

    element(id) {
      return this.elements.get(id);
    }
  }

  web.ControlView = ControlView;
  web.fontFamily = fontFamily;
  web.cssColour = css;
})((window.LessonWeb = window.LessonWeb || {}));
