// The page: starts the core, builds the window from its control table, scales it to the
// viewport, passes every input to the core and shows what the core changed, and answers the
// core's requests (the name prompt, printing, notices, the end).
"use strict";

(function (web) {
  const Width = 1024, Height = 687;
  const EndNote = "画面を最初に戻しました。終わるときは、このタブを閉じてください。";

  class LessonPage {
    constructor(core) {
      this.core = core;
      this.client = document.getElementById("client");
      this.host = document.getElementById("gamen");
      this.endNote = document.getElementById("endnote");
      this.s = 1;
      this.k = 1;
      this.frameQueued = false;
      this.pending = new Map(); // control changes waiting for the frame, the last of each kind
      this.hostRect = null;
      this.controls = new web.ControlView(this.client, this.host, (name, index) => {
        this.hideEndNote();
        core.click(name, index);
        this.sync();
      });
      this.canvas = new web.CanvasView(this.host);
      this.speech = new web.ReadoutSpeech(document.getElementById("speech"), this.controls);
      this.controls.onCaption = (r) => this.speech.note(r);
      this.prompt = new web.NamePrompt(document.getElementById("nameprompt"));
      this.notice = document.getElementById("notice");
      this.controls.build(core.table());
      core.onUpdate = () => this.sync();
      this.pointer = new web.PointerInput(
        this.host,
        (cx, cy) => this.toLayout(cx, cy),
        (kind, button, x, y) => {
          if (kind === "down") this.hideEndNote();
          core.pointer(kind, button, x, y);
          // A move's changes wait for the frame: the screen shows only what the last move
          // before it left, and a fast hand may send several moves a frame.
          this.sync(kind === "move");
        },
        () => {
          this.applyControls();
          this.speech.settle();
        }
      );
      this.keys = new web.CanvasKeys(this.host, core, (settled) => {
        this.hideEndNote();
        this.sync();
        if (settled) this.speech.settle();
      });
      // Its look at the viewport lays the page out with the controls in: the embedded faces,
      // loaded by now, are then known to be in use, and the faces' ready promise (which the
      // labels' second measure waits for) settles before the first picture, not after it.
      this.fit();
      window.addEventListener("resize", () => this.fit());
      window.addEventListener("scroll", () => (this.hostRect = null), true);
      this.watchRatio();
      web.FullScreen.install();
      this.sync();
      this.frame();
    }

    // The largest scale at which the whole client area fits, centred; at 1024 x 687 it is 1
    // and the client area starts at the page's top-left corner.
    fit() {
      const vw = document.documentElement.clientWidth || window.innerWidth;
      const vh = document.documentElement.clientHeight || window.innerHeight;
      const s = Math.max(0.05, Math.min(vw / Width, vh / Height));
      const left = Math.max(0, (vw - Width * s) / 2), top = Math.max(0, (vh - Height * s) / 2);
      const style = document.documentElement.style;
      style.setProperty("--s", String(s));
      style.setProperty("--left", `${left}px`);
      style.setProperty("--top", `${top}px`);
      this.s = s;
      this.hostRect = null;
      const k = s * (window.devicePixelRatio || 1);
      if (k !== this.k) {
        this.k = k;
        this.core.setScale(k);
        this.canvas.setScale(k);
      }
      this.scheduleFrame();
    }

    // A move to a screen of another pixel ratio (or a browser zoom) draws everything again.
    watchRatio() {
      const ratio = window.devicePixelRatio || 1;
      const query = window.matchMedia(`(resolution: ${ratio}dppx)`);
      const changed = () => {
        query.removeEventListener("change", changed);
        this.fit();
        this.watchRatio();
      };
      query.addEventListener("change", changed);
    }

    // Where the canvas lies is asked once after each fit, not at every move: asking makes the
    // browser lay the page out at once if anything changed since the last frame.
    toLayout(clientX, clientY) {
      const r = this.hostRect || (this.hostRect = this.host.getBoundingClientRect());
      return { x: (clientX - r.left) / this.s, y: (clientY - r.top) / this.s };
    }

    // What the last input changed: the controls at once (the screen reader and the next
    // event see them), or with the next frame (later: a pointer's move), the pictures with
    // the next frame.
    sync(later = false) {
      this.gather(this.core.changes());
      if (!later) this.applyControls();
      for (const request of this.core.requests()) this.answer(request);
      this.scheduleFrame();
    }

    // Of the changes of one kind to one control only the last is kept: it holds the value the
    // control has now. Kept in the order of their last change.
    gather(changes) {
      for (const c of changes) {
        const key = `${c.id}\u0000${c.change}`;
        this.pending.delete(key);
        this.pending.set(key, c);
      }
    }

    applyControls() {
      if (this.pending.size === 0) return;
      const changes = [...this.pending.values()];
      this.pending.clear();
      this.controls.apply(changes);
    }

    scheduleFrame() {
      if (this.frameQueued) return;
      this.frameQueued = true;
      requestAnimationFrame(() => this.frame());
    }

    frame() {
      this.frameQueued = false;
      this.applyControls();
      this.canvas.drawPixels(this.core.pixels());
      this.canvas.drawOverlays(this.core.overlays());
      if (this.frames) this.showCorners();
      else {
        // For the benchmark: when the first picture was ready to be shown.
        performance.mark("lesson-first-frame");
        // The corners are for screen readers, not for the eye: the first ones wait until the
        // first picture has been painted (a task posted from the frame that paints it).
        this.cornersLater = true;
        requestAnimationFrame(() =>
          setTimeout(() => {
            this.cornersLater = false;
            this.showCorners();
          }, 0)
        );
      }
      this.frames = (this.frames || 0) + 1;
    }

    showCorners() {
      if (this.cornersLater) return;
      this.canvas.showCorners(this.core.corners(), document.activeElement === this.host);
    }

    answer(request) {
      const core = this.core;
      switch (request.kind) {
        case "askText":
          this.prompt.ask(request.title, request.message, (text) => {
            core.answer(request.id, text);
            this.sync();
          });
          break;
        case "print":
          // The name is on the canvas before the print dialog takes its picture.
          this.gather(core.changes());
          this.applyControls();
          this.frame();
          setTimeout(() => {
            window.print();
            // A page cannot know whether the pupil printed or cancelled in the browser's
            // dialog; it only knows the dialog was opened.
            core.answer(request.id, true);
            this.sync();
          }, 0);
          break;
        case "tell":
          this.notice.querySelector("#notice-text").textContent = request.text;
          if (!this.notice.open) this.notice.showModal();
          break;
        case "quit":
          this.quit();
          break;
        case "dropFocus": {
          // After a reset a ticked box keeping the focus would tick again at the next Space.
          const focused = document.activeElement;
          if (focused && focused.matches && focused.matches("input[type=checkbox], input[type=radio]"))
            focused.blur();
          break;
        }
        default:
          break;
      }
    }

    // 終了: a page cannot close its own tab (browsers let a script close only a window that a
    // script opened), and a blank page would leave the pupil wondering. So the lesson goes
    // back to its start picture, as if it had been started afresh, and a short note says how
    // to end it.
    quit() {
      this.core.click("Command1", -1);
      this.sync();
      this.endNote.textContent = EndNote;
      this.endNote.hidden = false;
    }

    hideEndNote() {
      this.endNote.hidden = true;
    }
  }

  web.LessonPage = LessonPage;
  web.EndNote = EndNote;

  function start() {
    window.LessonCoreBridge.start().then((core) => {
      window.lessonPage = new LessonPage(core);
      document.documentElement.dataset.ready = "true";
    });
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})((window.LessonWeb = window.LessonWeb || {}));
