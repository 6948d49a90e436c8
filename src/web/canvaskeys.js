// Keys on the focused canvas, as on the desktop: A B C D P Q R choose a corner, Tab and
// Shift+Tab walk the corners (past the last one the focus moves on as usual), the arrows move
// the chosen corner (10 pixels with Shift), Escape drops the choice, Delete wipes the canvas;
// with the pen or the line tool on, the arrows, Space and Return are the keyboard's pointer.
// Which key the lesson takes is the core's decision; a key it leaves goes on to the browser.
"use strict";

(function (web) {
  const Named = {
    ArrowLeft: "ArrowLeft",
    ArrowRight: "ArrowRight",
    ArrowUp: "ArrowUp",
    ArrowDown: "ArrowDown",
    Escape: "Escape",
    Delete: "Delete",
    Home: "Home",
    End: "End",
    Enter: "Enter",
    " ": "Space",
  };

  // The lesson's name for a key event, or null for one it never takes.
  function keyCode(e) {
    if (e.key === "Tab") return e.shiftKey ? "Backtab" : "Tab";
    if (Named[e.key]) return Named[e.key];
    // Letters by the key's place, so that a Japanese input layout or Caps Lock still chooses.
    const m = /^Key([A-Z])$/.exec(e.code || "");
    const letter = m ? m[1] : e.key.length === 1 ? e.key.toUpperCase() : "";
    return "ABCDPQR".includes(letter) && letter.length === 1 ? letter : null;
  }

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }

  class CanvasKeys {
    constructor(host, core, after) {
      this.host = host;
      this.core = core;
      this.after = after; // (settled) once the core has taken a key
      this.cameBack = false;
      host.addEventListener("keydown", (e) => this.keydown(e));
      host.addEventListener("focus", () => this.focused());
      host.addEventListener("blur", () => {
        core.canvasFocus(false);
        after(true);
      });
      // Shift+Tab into the canvas lands on its last corner, so the corners are walked
      // backwards as they are forwards.
      document.addEventListener(
        "keydown",
        (e) => {
          this.cameBack = e.key === "Tab" && e.shiftKey;
        },
        true
      );
    }

    focused() {
      this.core.canvasFocus(true);
      if (this.cameBack) this.core.key("End", 0);
      this.cameBack = false;
      this.after(true);
    }

    keydown(e) {
      if (e.target !== this.host || e.isComposing) return;
      const code = keyCode(e);
      if (!code) return;
      // Held down, Space and Return must not press and let go line after line; arrows
      // repeat, as a pointer keeps moving.
      if (e.repeat && (code === "Space" || code === "Enter")) {
        e.preventDefault();
        return;
      }
      if (modifiers(e) & 6) return; // the browser's and the system's shortcuts
      if (this.core.key(code, modifiers(e))) {
        e.preventDefault();
        this.after(!e.repeat);
      }
    }
  }

  web.CanvasKeys = CanvasKeys;
  web.keyCode = keyCode;
})((window.LessonWeb = window.LessonWeb || {}));
