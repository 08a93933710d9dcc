import puppeteer from "puppeteer-core";

// The browser playthroughs' hands and eyes on a page that runs on the harness's clock
// ("?testclock&log=1", docs/window.md): touches the game has taken, game time run frame by
// frame, and the game log as of the frame reached. Nothing waits on the machine's time but a bound for a
// page that hangs; nothing is retried.
//
//   import { launch, attach, advance, tap, ... } from "./harness.mjs";
//   const cdp = await attach(await browser.newPage());  // before the page is opened

// A wait for the page's answer gives up after this many seconds of the machine's time, so a
// page that hangs ends the test; on a working page no wait comes near it.
export const stuckAfter = Number(process.env.SW_WEB_STUCK_AFTER) || 600;
// The game log lines of the current page load, without their times; script errors and failed
// loads, which end the next wait.
export const state = { log: [], problems: [] };
let page;
let cdp;

// Debian's chromium, headless, with software WebGL 2, a profile of its own and no background
// traffic. With `gpu` its GPU process draws and composites (in software), as a phone's GPU
// would, for frame rates; without, the page's thread waits on a read-back of every frame.
export function launch(profile, width, height, { gpu = false } = {}) {
  const args = [
    "--headless", ...(gpu ? [] : ["--disable-gpu"]), "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    // Software WebGL 2; no /dev/shm, which containers keep small or absent.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-dev-shm-usage",
    // Autoplay without a gesture, so the page's Web Audio runs as it would after a real touch.
    "--autoplay-policy=no-user-gesture-required",
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
    // The screen as large as the window. Headless chromium's own screen is 800 x 600, and the
    // page goes fullscreen on its first touch: the window then shrinks to that screen under the
    // emulated viewport, and right of x 800 or below y 600 the browser finds none of the
    // canvas's touch handlers, so a touch there starts uncancelable and its moves never reach
    // the page (a slider's drag not taken).
    `--screen-info={${width}x${height}}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args,
    protocolTimeout: stuckAfter * 1000, timeout: stuckAfter * 1000 });
}

// Drives `page` from now on: its game log kept as it prints it, its script errors and failed
// loads noted. Returns its CDP session, which sends the touches.
export async function attach(thePage) {
  page = thePage;
  // The page keeps what it prints, so the harness reads the game log as of the frame reached.
  await page.evaluateOnNewDocument(() => {
    window.swGameLog = [];
    // The touch events the game's own handlers receive, so a touch the game did not take can be
    // told from one the browser did not deliver. The handlers are wrapped, not joined by one of
    // the harness's: a listener of its own would widen the area where the browser delivers
    // touches and hide a page that misses them.
    window.swTouchTrace = [];
    const add = EventTarget.prototype.addEventListener;
    const remove = EventTarget.prototype.removeEventListener;
    const wrapped = new WeakMap();  // a handler -> its wrapper, so it can be removed
    EventTarget.prototype.removeEventListener = function (type, handler, options) {
      return remove.call(this, type, (handler && wrapped.get(handler)) || handler, options);
    };
    EventTarget.prototype.addEventListener = function (type, handler, options) {
      if (/^touch/.test(type) && typeof handler === "function") {
        const inner = handler;
        handler = wrapped.get(inner) || function (e) {
          const t = e.changedTouches[0];
          window.swTouchTrace.push(`${e.type}${e.cancelable ? "" : " (uncancelable)"}` +
                                   `${t ? ` ${Math.round(t.clientX)} ${Math.round(t.clientY)}` : ""}` +
                                   ` on ${e.currentTarget.id || e.currentTarget.nodeName}`);
          if (window.swTouchTrace.length > 12) window.swTouchTrace.shift();
          return inner.apply(this, arguments);
        };
        wrapped.set(inner, handler);
      }
      return add.call(this, type, handler, options);
    };
    const print = console.log.bind(console);
    console.log = (...parts) => {
      window.swGameLog.push(parts.join(" "));
      print(...parts);
    };
  });
  page.on("pageerror", (e) => state.problems.push(`script error: ${e.message}`));
  page.on("requestfailed", (r) => {
    // The promotion feed's address may be unreachable; the game handles that itself.
    if (!r.url().includes("/feed/")) state.problems.push(`${r.url()}: ${r.failure()?.errorText}`);
  });
  cdp = await page.createCDPSession();
  return cdp;
}

export function fail(what) {
  throw new Error(what);
}
export function count(line) {
  return state.log.filter((l) => l === line).length;
}
// The main menu logs how often it has opened, a number on a line of its own.
export const menuOpened = () => state.log.some((l) => /^[0-9]+$/.test(l));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game log printed so far on this page load. The page keeps it (see the console hook in
// play.mjs), so what a check reads is what the game printed up to the frame it has reached.
export async function readLog() {
  const lines = await page.evaluate(() => window.swGameLog.slice());
  state.log = lines.map((l) => /^[0-9]+\.[0-9]{3} (.*)$/.exec(l)).filter(Boolean).map((m) => m[1]);
}

// Waits until the page's test clock satisfies `ready(clock)`.
export async function awaitClock(ready, what) {
  const end = Date.now() + stuckAfter * 1000;
  for (;;) {
    if (state.problems.length) fail(`${what}: ${state.problems.join("; ")}`);
    const clock = await page.evaluate(() => Object.assign({}, Module.swTestClock));
    if (ready(clock)) return clock;
    if (Date.now() > end) {
      const touches = await page.evaluate(() => window.swTouchTrace.join("; "));
      fail(`${what}: the page did not answer (clock ${JSON.stringify(clock)}; the page's last` +
           ` touch events: ${touches || "none"})`);
    }
    await sleep(20);
  }
}
export const clockNow = () => page.evaluate(() => Object.assign({}, Module.swTestClock));

// Lets the game run `seconds` of game time (whole frames of 1/60 s) and waits until it has.
export async function advance(seconds) {
  const target = await page.evaluate((frames) => {
    const clock = Module.swTestClock;
    clock.allowed = clock.frame + frames;
    return clock.allowed;
  }, Math.round(seconds * 60));
  await awaitClock((c) => c.frame >= target, `advancing the game to frame ${target}`);
  await readLog();
}

// Lets game time run in quarters of a second until `ready()` holds, for at most `limit` seconds
// of game time.
export async function advanceUntil(ready, limit, what) {
  await readLog();
  for (let run = 0; !ready(); run += 0.25) {
    if (run >= limit) fail(`${what}: nothing within ${limit} s of game time`);
    await advance(0.25);
  }
}
// The same until the game logs `line` once more than it had (or more than `before` times).
export async function advanceUntilLogged(line, limit, what, before) {
  await readLog();
  const had = before ?? count(line);
  await advanceUntil(() => count(line) > had, limit, `${what} ("${line}")`);
}

// One finger down at (x, y) on the game's reference pixels, taken by the game.
export async function touchDown(x, y) {
  const { downs } = await clockNow();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await awaitClock((c) => c.downs > downs, `a touch at ${x} ${y}`);
}
// The finger moved to (x, y), taken by the game.
export async function touchMove(x, y) {
  const { moves } = await clockNow();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y, id: 1 }] });
  await awaitClock((c) => c.moves > moves, `moving the finger to ${x} ${y}`);
}
// The finger lifted, taken by the game.
export async function touchUp() {
  const { ups } = await clockNow();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await awaitClock((c) => c.ups > ups, "lifting the finger");
}
// A tap: the finger down for three frames.
export async function tap(x, y) {
  await touchDown(x, y);
  await advance(0.05);
  await touchUp();
}
// One finger held down at (x, y) for `seconds` of game time.
export async function hold(x, y, seconds) {
  await touchDown(x, y);
  await advance(seconds);
  await touchUp();
}

// Writes `values` as the page's settings store where it keeps it (the IndexedDB of its /data
// folder, made by an earlier load), to be read by the next load.
export async function seedStore(values) {
  await page.evaluate((text) => new Promise((done, failed) => {
    const request = indexedDB.open("/data", 21);
    request.onerror = () => failed(new Error("the page's store database does not open"));
    request.onsuccess = () => {
      const put = request.result.transaction(["FILE_DATA"], "readwrite").objectStore("FILE_DATA")
        .put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) },
             "/data/settings.json");
      put.onsuccess = () => done();
      put.onerror = () => failed(new Error("the store cannot be written"));
    };
  }), JSON.stringify(values));
}
