// What can begin while the rest of the page is still being read, run from the page's head:
// the embedded faces are asked for (the browser decodes them beside the parser), and the
// core's wasm, carried as base64 text in a script element the browser never runs, is handed
// to the browser's compiler, which works on it in the background. corebinding.js takes both
// (LessonWeb.early); a page without the wasm element (a test's page over another core) has
// only the faces.
"use strict";

(function (web) {
  const root = getComputedStyle(document.documentElement);
  const fontList = (name) => root.getPropertyValue(name).trim() || "sans-serif";
  const families = { gothic: fontList("--gothic"), mincho: fontList("--mincho") };
  // The letters of the corners and the name's caption: the faces the first picture's
  // captions are measured in.
  const fonts = document.fonts && document.fonts.load
    ? Promise.all([
        document.fonts.load(`bold 21.75pt ${families.mincho}`, "ＡＢＣDＰＱＲ"),
        document.fonts.load(`9pt ${families.gothic}`, "名前"),
      ]).catch(() => null)
    : Promise.resolve();

  function decode(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // Called by the page right after the wasm's element: the faces are asked for before the
  // parser reads that long text.
  function compile() {
    const carrier = document.getElementById("core-wasm");
    const text = carrier ? carrier.textContent.trim() : "";
    web.early.wasm = text ? WebAssembly.compile(decode(text)) : null;
    // The text is not needed again: the parser's copy of it can go.
    if (carrier) carrier.remove();
  }

  web.early = { fonts, wasm: null, families, compile };
})((window.LessonWeb = window.LessonWeb || {}));
