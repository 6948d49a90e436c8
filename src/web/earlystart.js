// What can begin while the rest of the page is still being read, run from the page's head:
// the embedded faces, carried as base64 WOFF2 text in data blocks just before this script,
// become the document's fonts at once, from their bytes (nothing to fetch, no font loading
// left to run beside the parser); and the core's wasm, carried as base64 text in a script
// element the browser never runs, is handed to the browser's compiler, which works on it in
// the background. corebinding.js takes both (LessonWeb.early); a page without the wasm
// element (a test's page over another core) has only the faces.
"use strict";

(function (web) {
  const root = getComputedStyle(document.documentElement);
  const fontList = (name) => root.getPropertyValue(name).trim() || "sans-serif";
  const families = { gothic: fontList("--gothic"), mincho: fontList("--mincho") };

  // The browser's own decoder where it has one (far quicker than a loop over atob's string).
  function decode(text) {
    if (typeof Uint8Array.fromBase64 === "function") return Uint8Array.fromBase64(text.trim());
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // A face that cannot be made leaves its captions to the font lists' next faces.
  function addFaces() {
    if (typeof FontFace !== "function" || !document.fonts || !document.fonts.add) return;
    for (const carrier of document.querySelectorAll('script[type="font/woff2"][data-family]')) {
      try {
        const face = new FontFace(carrier.dataset.family, decode(carrier.textContent));
        document.fonts.add(face);
        face.loaded.catch(() => document.fonts.delete(face));
      } catch (e) {
        console.warn(`the face ${carrier.dataset.family} could not be made: ${e}`);
      }
      carrier.remove();
    }
  }
  addFaces();

  // The letters of the corners and the name's caption: the faces the first picture's
  // captions are measured in.
  const fonts = document.fonts && document.fonts.load
    ? Promise.all([
        document.fonts.load(`bold 21.75pt ${families.mincho}`, "ＡＢＣDＰＱＲ"),
        document.fonts.load(`9pt ${families.gothic}`, "名前"),
      ]).catch(() => null)
    : Promise.resolve();

  // Called by the page right after the wasm's element.
  function compile() {
    const carrier = document.getElementById("core-wasm");
    const text = carrier ? carrier.textContent : "";
    web.early.wasm = text.trim() ? WebAssembly.compile(decode(text)) : null;
    // The text is not needed again: the parser's copy of it can go.
    if (carrier) carrier.remove();
  }

  web.early = { fonts, wasm: null, families, compile };
})((window.LessonWeb = window.LessonWeb || {}));
