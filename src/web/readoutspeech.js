// Readout changes told to a screen reader through a polite live region: not one announcement
// per pointer step, but at most one every Interval ms while a drag goes on, and one more with
// the last values when the pointer is released or a key's step is done.
"use strict";

(function (web) {
  const Interval = 250; // ms

  class ReadoutSpeech {
    constructor(region, controls) {
      this.region = region;
      this.controls = controls;
      this.changed = new Set(); // rows whose shown value changed since the last announcement
      this.lastSpoken = -Infinity;
      this.timer = null;
    }

    // A readout's caption or visibility changed (a record of the control table).
    note(record) {
      if (record.name !== "Label5" || record.index < 0 || record.index > 6) return;
      if (!record.visible) {
        this.changed.delete(record.index);
        return;
      }
      this.changed.add(record.index);
      this.schedule();
    }

    schedule() {
      if (this.timer !== null) return;
      const wait = Math.max(0, this.lastSpoken + Interval - performance.now());
      this.timer = setTimeout(() => {
        this.timer = null;
        this.speak();
      }, wait);
    }

    // The gesture has ended: its last values are told now.
    settle() {
      if (this.timer !== null) {
        clearTimeout(this.timer);
        this.timer = null;
      }
      this.speak();
    }

    speak() {
      if (this.changed.size === 0) return;
      const parts = [...this.changed]
        .sort((a, b) => a - b)
        .map((r) => {
          const name = this.controls.record(`Label3(${r})`);
          const value = this.controls.record(`Label5(${r})`);
          return `${name ? name.caption : ""} ${value.caption.trim()}度`;
        });
      this.changed.clear();
      this.lastSpoken = performance.now();
      this.region.textContent = parts.join("、");
      this.spoken = (this.spoken || 0) + 1;
    }
  }

  web.ReadoutSpeech = ReadoutSpeech;
  web.SpeechIntervalMs = Interval;
})((window.LessonWeb = window.LessonWeb || {}));
