// Drives the browser engines Debian packages besides Chromium, with nothing but Node: WebKit
// (WebKitGTK's MiniBrowser) through its WebDriver server over plain HTTP, Firefox through its
// own remote agent, WebDriver BiDi over a WebSocket. Both are handed the same small interface:
// open a page, run a function in it, perform input actions (the W3C action lists, which both
// protocols share), close. Every process a session starts, with all its children, ends when
// the session is closed.
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";

const miniBrowser = ["/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"]
  .map((dir) => path.join(dir, "webkit2gtk-4.1", "MiniBrowser")).find((p) => fs.existsSync(p));

export const engines = {
  webkit: {
    title: "WebKit (WebKitGTK's MiniBrowser)",
    // Why the engine cannot be driven here, or null.
    missing() {
      if (!onPath("WebKitWebDriver")) return "no WebKitWebDriver (Debian: webkit2gtk-driver)";
      if (!miniBrowser) return "no MiniBrowser (Debian: libwebkit2gtk-4.1-0)";
      if (!process.env.DISPLAY) return "no X display for the browser's window (run under Xvfb)";
      return null;
    },
    launch: (options) => launchTwice(() => launchWebKit(options)),
  },
  firefox: {
    title: "Firefox",
    missing() {
      if (!firefoxBinary()) return "no Firefox (Debian: firefox-esr)";
      if (typeof WebSocket === "undefined") return "no WebSocket in this Node (node --experimental-websocket)";
      return null;
    },
    launch: (options) => launchTwice(() => launchFirefox(options)),
  },
};

function onPath(name) {
  return (process.env.PATH || "").split(":").some((dir) => dir && fs.existsSync(path.join(dir, name)));
}

function firefoxBinary() {
  return ["firefox-esr", "firefox"].find(onPath) || null;
}

// A browser's start may fail once on a busy machine; a second failure is told as it is.
async function launchTwice(launch) {
  try {
    return await launch();
  } catch (first) {
    try {
      return await launch();
    } catch (second) {
      second.message = `${second.message} (after a first failed start: ${first.message})`;
      throw second;
    }
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function freePort() {
  const server = net.createServer();
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  const { port } = server.address();
  await new Promise((r) => server.close(r));
  return port;
}

// Every process below pid, deepest first.
function descendants(pid) {
  const out = [];
  let kids = [];
  try {
    kids = fs.readdirSync(`/proc/${pid}/task`).flatMap((t) =>
      fs.readFileSync(`/proc/${pid}/task/${t}/children`, "utf8").split(/\s+/).filter(Boolean).map(Number));
  } catch {
    // Gone already, or no /proc: nothing to follow.
  }
  for (const k of kids) out.push(...descendants(k), k);
  return out;
}

// Ends a process this module started, waits for it, and then for everything it started: most
// end with their parent; what is left after three seconds is made to.
async function endProcessTree(child) {
  const tree = descendants(child.pid);
  if (child.exitCode === null && child.signalCode === null) {
    const exited = new Promise((r) => child.once("exit", r));
    child.kill("SIGTERM");
    if (!(await Promise.race([exited.then(() => true), sleep(5000).then(() => false)]))) {
      child.kill("SIGKILL");
      await exited;
    }
  }
  for (let i = 0; i < 60 && tree.some(alive); ++i) await sleep(50);
  for (const pid of tree.filter(alive)) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {
      // Ended in between.
    }
  }
}

// A browser's caches, data and settings in a folder of its own, removed with it: a test leaves
// nothing in the user's home.
function privateHome() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "lesson-browser-"));
  const env = { ...process.env, XDG_CACHE_HOME: path.join(dir, "cache"), XDG_DATA_HOME: path.join(dir, "data"),
    XDG_CONFIG_HOME: path.join(dir, "config") };
  return { dir, env, remove: () => fs.rmSync(dir, { recursive: true, force: true }) };
}

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

// The page's function source run with JSON arguments; the answer comes back as JSON text, so
// both protocols' ways of passing values stay out of the tests.
function wrapped(fn) {
  return `(argsJson) => Promise.resolve().then(() => (${fn}).apply(null, JSON.parse(argsJson)))` +
    ".then((v) => JSON.stringify({ v: v === undefined ? null : v })," +
    " (e) => JSON.stringify({ e: String((e && e.stack) || e) }))";
}

function unwrap(text) {
  const answer = JSON.parse(text);
  if ("e" in answer) throw new Error(`in the page: ${answer.e}`);
  return answer.v;
}

// ---- WebKit: the classic WebDriver protocol, JSON over HTTP.

// ratio: device pixels per CSS pixel, GTK's own scale of the window.
async function launchWebKit({ ratio = 1 } = {}) {
  const home = privateHome();
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
    stdio: ["ignore", "ignore", "pipe"],
    // No accessibility bus for a test's window: it would start a bus of its own and leave it.
    env: { ...home.env, NO_AT_BRIDGE: "1", GTK_A11Y: "none", GSETTINGS_BACKEND: "memory",
      GDK_SCALE: String(ratio) },
  });
  let log = "";
  driver.stderr.on("data", (d) => { log = (log + d).slice(-4000); });
  const base = `http://127.0.0.1:${port}`;
  try {
    for (let i = 0; ; ++i) {
      if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended: ${log}`);
      try {
        if ((await fetch(`${base}/status`)).ok) break;
      } catch {
        if (i > 200) throw new Error(`WebKitWebDriver did not answer in 10 s: ${log}`);
      }
      await sleep(50);
    }
    const answer = await http(base, "POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] } } },
    }, 30000);
    const id = answer.sessionId;
    const s = `/session/${id}`;
    const session = {
      name: "webkit",
      version: `WebKitGTK ${answer.capabilities.browserVersion}`,
      async setViewport(width, height) {
        // The window's size is its outer size: grown by what its frame and toolbar take.
        await http(base, "POST", `${s}/window/rect`, { width, height });
        const [w, h] = await session.evaluate(() => [outerWidth - innerWidth, outerHeight - innerHeight]);
        await http(base, "POST", `${s}/window/rect`, { width: width + w, height: height + h });
      },
      goto: (url) => http(base, "POST", `${s}/url`, { url }, 60000),
      async evaluate(fn, ...args) {
        const script = `const done = arguments[1]; (${wrapped(fn)})(arguments[0]).then(done);`;
        return unwrap(await http(base, "POST", `${s}/execute/async`, { script, args: [JSON.stringify(args)] }, 60000));
      },
      async perform(actions) {
        await http(base, "POST", `${s}/actions`, { actions }, 60000);
        await http(base, "DELETE", `${s}/actions`);
      },
      logs: () => [],
      print: null, // WebKitWebDriver has no print command
      screenshot: () => http(base, "GET", `${s}/screenshot`), // PNG, base64
      async close() {
        try {
          await http(base, "DELETE", s, undefined, 10000);
        } finally {
          await endProcessTree(driver);
          home.remove();
        }
      },
    };
    return session;
  } catch (e) {
    await endProcessTree(driver);
    home.remove();
    throw e;
  }
}

async function http(base, method, where, body, timeout = 20000) {
  const res = await fetch(base + where, {
    method,
    headers: body === undefined ? {} : { "content-type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(timeout),
  });
  const answer = await res.json();
  if (!res.ok) {
    const err = new Error(`${method} ${where}: ${answer.value.error}: ${answer.value.message}`);
    err.code = answer.value.error;
    throw err;
  }
  return answer.value;
}

// ---- Firefox: WebDriver BiDi, straight to the browser's remote agent.

async function launchFirefox({ ratio = 1 } = {}) {
  const home = privateHome();
  const profile = path.join(home.dir, "profile");
  fs.mkdirSync(profile);
  const browser = spawn(firefoxBinary(), ["--headless", "--no-remote", "--profile", profile,
    "--remote-debugging-port=0", "about:blank"], { stdio: ["ignore", "ignore", "pipe"], env: home.env });
  let log = "";
  let socket = null;
  const shut = async () => {
    try { socket?.close(); } catch { /* closed already */ }
    await endProcessTree(browser);
    home.remove();
  };
  try {
    const url = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`Firefox gave no remote address in 30 s: ${log}`)), 30000);
      browser.stderr.on("data", (d) => {
        log = (log + d).slice(-4000);
        const m = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(log);
        if (m) { clearTimeout(timer); resolve(m[1]); }
      });
      browser.once("exit", () => { clearTimeout(timer); reject(new Error(`Firefox ended: ${log}`)); });
    });
    socket = new WebSocket(`${url}/session`);
    await new Promise((resolve, reject) => {
      socket.addEventListener("open", resolve, { once: true });
      socket.addEventListener("error", () => reject(new Error("no WebSocket to Firefox")), { once: true });
    });
    let next = 0;
    const pending = new Map();
    const entries = [];
    socket.addEventListener("message", (e) => {
      const m = JSON.parse(e.data);
      if (m.id !== undefined && pending.has(m.id)) {
        const { resolve, reject, method } = pending.get(m.id);
        pending.delete(m.id);
        if (m.type === "error") reject(Object.assign(new Error(`${method}: ${m.error}: ${m.message}`), { code: m.error }));
        else resolve(m.result);
      } else if (m.method === "log.entryAdded") {
        entries.push({ level: m.params.level, type: m.params.type, text: m.params.text });
      }
    });
    socket.addEventListener("close", () => {
      for (const { reject, method } of pending.values()) reject(new Error(`${method}: the connection closed`));
      pending.clear();
    });
    const send = (method, params = {}, timeout = 60000) => new Promise((resolve, reject) => {
      const id = ++next;
      const timer = setTimeout(() => { pending.delete(id); reject(new Error(`${method}: no answer in ${timeout} ms`)); }, timeout);
      pending.set(id, {
        method,
        resolve: (v) => { clearTimeout(timer); resolve(v); },
        reject: (e) => { clearTimeout(timer); reject(e); },
      });
      socket.send(JSON.stringify({ id, method, params }));
    });
    const answer = await send("session.new", { capabilities: {} });
    await send("session.subscribe", { events: ["log.entryAdded"] });
    const context = (await send("browsingContext.getTree")).contexts[0].context;
    return {
      name: "firefox",
      version: `Firefox ${answer.capabilities.browserVersion}`,
      setViewport: (width, height) => send("browsingContext.setViewport",
        { context, viewport: { width, height }, devicePixelRatio: ratio }),
      goto: (url) => send("browsingContext.navigate", { context, url, wait: "complete" }),
      async evaluate(fn, ...args) {
        const r = await send("script.callFunction", {
          functionDeclaration: wrapped(fn), arguments: [{ type: "string", value: JSON.stringify(args) }],
          target: { context }, awaitPromise: true,
        });
        if (r.type === "exception") throw new Error(`in the page: ${r.exceptionDetails.text}`);
        return unwrap(r.result.value);
      },
      async perform(actions) {
        await send("input.performActions", { context, actions });
        await send("input.releaseActions", { context });
      },
      // The page as the browser prints it: a PDF. Sizes in centimetres.
      async print({ width, height, orientation }) {
        const r = await send("browsingContext.print",
          { context, orientation, background: true, page: { width, height }, shrinkToFit: true });
        return Buffer.from(r.data, "base64");
      },
      screenshot: async () => (await send("browsingContext.captureScreenshot", { context })).data, // PNG, base64
      // What the browser logged as an error: the page's console and uncaught exceptions.
      logs: () => entries.filter((e) => e.level === "error"),
      async close() {
        try {
          await send("session.end", {}, 5000);
        } catch {
          // Ending the process below ends the session too.
        } finally {
          await shut();
        }
      },
    };
  } catch (e) {
    await shut();
    throw e;
  }
}
