// Mouse, pen and touch on the canvas, as the lesson's pointer: press, move and release with the
// lesson's button numbers (1 left, 2 right, 4 middle) at canvas layout coordinates.
//
// One pointer at a time drives the lesson: while one is down every other (a second finger, a
// palm) is ignored until it is lifted. A touch has no right button: a finger held still for
// LongPress ms is the right button's press and release (the wipe). So that a long press does
// not first press the left button, a touch is held back until it moves more than Slop px
// (then it is the left button's press where it began, and the move), is lifted (a tap), or is
// held long enough.
"use strict";

(function (web) {
  const LongPress = 600; // ms
  const Slop = 8; // CSS px

  class PointerInput {
    // toLayout(clientX, clientY) -> {x, y} on the canvas; send(kind, button, x, y).
    constructor(host, toLayout, send, onRelease) {
      this.host = host;
      this.toLayout = toLayout;
      this.send = send;
      this.onRelease = onRelease || (() => {});
      this.active = null; // {id, type, held, last: {x, y}}
      this.touch = null; // a touch held back: {id, startX, startY, at, timer}
      host.addEventListener("pointerdown", (e) => this.down(e));
      host.addEventListener("pointermove", (e) => this.move(e));
      host.addEventListener("pointerup", (e) => this.up(e));
      host.addEventListener("pointercancel", (e) => this.cancel(e));
      host.addEventListener("lostpointercapture", (e) => this.cancel(e));
      // The right button is the lesson's, not a menu's; a long press neither.
      host.addEventListener("contextmenu", (e) => e.preventDefault());
      // Older touch browsers scroll on touchmove whatever touch-action says.
      host.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
      host.addEventListener("dblclick", (e) => e.preventDefault());
      // A click does not take the keyboard's focus to the canvas, as on the desktop: the
      // keys stay where the pupil left them.
      host.addEventListener("mousedown", (e) => e.preventDefault());
    }

    // The lesson's buttons for a DOM buttons mask: the bits are the same (1, 2, 4).
    static mask(buttons) {
      return buttons & 7;
    }

    point(e) {
      return this.toLayout(e.clientX, e.clientY);
    }

    down(e) {
      if (this.active && this.active.id !== e.pointerId) return; // one pointer at a time
      if (!e.isPrimary && !this.active) return;
      if (!this.active) {
        this.active = { id: e.pointerId, type: e.pointerType, held: 0, last: this.point(e) };
        try {
          this.host.setPointerCapture(e.pointerId);
        } catch (_) {
          // A pointer that is already gone: its up or cancel follows.
        }
      }
      e.preventDefault();
      if (e.pointerType === "touch") {
        this.holdTouch(e);
        return;
      }
      this.reconcile(e);
    }

    holdTouch(e) {
      const start = this.point(e);
      this.touch = {
        id: e.pointerId,
        clientX: e.clientX,
        clientY: e.clientY,
        at: start,
        timer: setTimeout(() => this.longPress(), LongPress),
      };
    }

    longPress() {
      const t = this.touch;
      if (!t) return;
      this.touch = null;
      t.done = true;
      this.send("down", 2, t.at.x, t.at.y);
      this.send("up", 2, t.at.x, t.at.y);
      this.onRelease();
      // The rest of this touch is spent.
      if (this.active) this.active.spent = true;
    }

    // A touch held back starts as the left button where it began.
    releaseTouch() {
      const t = this.touch;
      clearTimeout(t.timer);
      this.touch = null;
      this.active.held = 1;
      this.active.last = t.at;
      this.send("down", 1, t.at.x, t.at.y);
    }

    // Presses and releases of the buttons that changed since the last event (a second button
    // pressed while the first is held comes as a move with a new buttons mask).
    reconcile(e) {
      const a = this.active;
      const now = PointerInput.mask(e.buttons);
      const p = this.point(e);
      for (const b of [1, 2, 4]) {
        if ((now & b) && !(a.held & b)) {
          a.held |= b;
          this.send("down", b, p.x, p.y);
        } else if (!(now & b) && (a.held & b)) {
          a.held &= ~b;
          this.send("up", b, p.x, p.y);
        }
      }
      a.last = p;
      return p;
    }

    move(e) {
      if (!this.active) {
        // Hover: a mouse or a pen over the canvas with no button held (the eraser's ring
        // follows it); never a second finger.
        if (e.pointerType !== "touch" && e.isPrimary) {
          const p = this.point(e);
          this.send("move", 0, p.x, p.y);
        }
        return;
      }
      if (e.pointerId !== this.active.id || this.active.spent) return;
      if (this.touch) {
        const far = Math.hypot(e.clientX - this.touch.clientX, e.clientY - this.touch.clientY) > Slop;
        if (!far) return;
        this.releaseTouch();
      }
      const before = this.active.held;
      const p = this.active.type === "touch" ? this.point(e) : this.reconcile(e);
      if (this.active.type !== "touch" && before !== this.active.held) return;
      this.active.last = p;
      this.send("move", this.active.held, p.x, p.y);
    }

    up(e) {
      if (!this.active || e.pointerId !== this.active.id) return;
      if (this.touch) {
        // A tap: the left button down and up where the finger was.
        this.releaseTouch();
      }
      if (!this.active.spent) {
        const p = this.point(e);
        if (this.active.type === "touch") {
          this.active.held = 0;
          this.send("up", 1, p.x, p.y);
        } else this.reconcile(e);
      }
      if (this.active.held === 0) this.end();
    }

    // The pointer went away without a release (the browser took the gesture, the pen left, the
    // capture was lost): every held button is let go where it was last.
    cancel(e) {
      if (!this.active || e.pointerId !== this.active.id) return;
      if (this.touch) {
        clearTimeout(this.touch.timer);
        this.touch = null;
      }
      const a = this.active;
      for (const b of [1, 2, 4])
        if (a.held & b) this.send("up", b, a.last.x, a.last.y);
      a.held = 0;
      this.end();
    }

    end() {
      this.active = null;
      this.onRelease();
    }

    // Whether a gesture is half done (the print waits for the hands to be free).
    held() {
      return !!this.active;
    }
  }

  web.PointerInput = PointerInput;
  web.LongPressMs = LongPress;
})((window.LessonWeb = window.LessonWeb || {}));
