// Full screen. F11 is the browser's own; where the browser lets a page have the Fullscreen
// API, the same key asks for it instead (and gives it back), so the lesson fills the screen
// the way the desktop program's does. "#full-screen" in the address stands for the desktop's
// --full-screen: a page may enter full screen only from a user's action, so it is asked for
// at once (some browsers allow that for a file opened from disk) and otherwise with the
// first press of a key or the pointer.
"use strict";

(function (web) {
  const wanted = () => /(^|[#&])full-screen(&|$)/.test(location.hash.slice(1));

  function supported() {
    return !!(document.fullscreenEnabled && document.documentElement.requestFullscreen);
  }

  function enter() {
    if (!supported() || document.fullscreenElement) return Promise.resolve();
    return document.documentElement.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
  }

  function toggle() {
    if (document.fullscreenElement) return document.exitFullscreen().catch(() => {});
    return enter();
  }

  function install() {
    document.addEventListener("keydown", (e) => {
      if (e.key !== "F11" || !supported()) return;
      e.preventDefault();
      toggle();
    });
    const onFirstAction = () => {
      if (!wanted()) return;
      window.removeEventListener("pointerup", onFirstAction, true);
      window.removeEventListener("keyup", onFirstAction, true);
      enter();
    };
    const arm = () => {
      if (!wanted()) return;
      enter();
      window.addEventListener("pointerup", onFirstAction, true);
      window.addEventListener("keyup", onFirstAction, true);
    };
    window.addEventListener("hashchange", arm);
    arm();
  }

  web.FullScreen = { install, toggle, wanted };
})((window.LessonWeb = window.LessonWeb || {}));
