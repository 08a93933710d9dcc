// Measures the page's frame rate where a phone plays it: 844 x 390 CSS pixels at a device pixel
// ratio of 3, touch only, in Debian's chromium (software WebGL 2), in the levels named on the
// command line. Figures, not a test: it prints frames per second, the frame interval and the
// sizes drawn, and fails only when the page does not get there.
//
//   node measure.mjs http://127.0.0.1:PORT/ OUTPUT_DIR [LEVEL...]   (levels 2 and 19 by default)
//
// The menus are played by touch at the game's reference size on the harness's clock; the store
// is seeded with every level open and the consent given. In the level the viewport becomes the
// phone's and the harness lets the game run one frame of 1/60 s for each frame the browser
// draws, so the page draws as fast as it can and no faster than the display; after ten seconds
// for the page to settle its resolutions, six seconds are measured.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const base = process.argv[2];
const output = process.argv[3] || ".";
const levels = process.argv.slice(4).map(Number);
if (!levels.length) levels.push(2, 19);
const settle = 10;  // seconds of the machine's time for the page to settle its resolutions
const seconds = 6;  // then measured, per level
const profile = mkdtempSync(join(tmpdir(), "sitework-measure-"));
// The GPU process draws and composites (in software), as a phone's GPU would: with
// --disable-gpu the page would wait on a read-back of every frame instead.
const args = [
  "--headless", "--no-first-run", "--disable-background-networking",
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-dev-shm-usage",
  "--autoplay-policy=no-user-gesture-required", `--user-data-dir=${profile}`,
];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

let page;
let cdp;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const clock = () => page.evaluate(() => Object.assign({}, Module.swTestClock));
async function until(ready, what) {
  for (let i = 0; i < 30000; ++i) {
    if (await page.evaluate(ready)) return;
    await sleep(20);
  }
  throw new Error(`${what}: the page did not get there`);
}
async function advance(s) {
  const target = await page.evaluate((n) => (Module.swTestClock.allowed = Module.swTestClock.frame + n), Math.round(s * 60));
  await until(new Function(`return Module.swTestClock.frame >= ${target}`), `frame ${target}`);
}
const logged = (line) => page.evaluate((l) => window.swGameLog.some((g) => g.endsWith(` ${l}`)), line);
async function advanceUntilLogged(line, limit) {
  for (let t = 0; !(await logged(line)); t += 0.25) {
    if (t > limit) throw new Error(`"${line}" not logged within ${limit} s of game time`);
    await advance(0.25);
  }
}
async function tap(x, y) {
  const { downs, ups } = await clock();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await until(new Function(`return Module.swTestClock.downs > ${downs}`), "a touch");
  await advance(0.05);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await until(new Function(`return Module.swTestClock.ups > ${ups}`), "a lift");
}
async function open() {
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await page.goto(`${base}?testclock&log=1`, { waitUntil: "load" });
  await until(() => window.swFirstScreenMs !== undefined, "the first screen");
}

// The level's frames at the phone's size, with the browser's own frame clock pacing the game.
async function measure(level) {
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: Number(process.env.SW_MEASURE_DPR || 3), hasTouch: true, isMobile: true });
  await advance(1);
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const busyBefore = await busy();
  // The page settles its resolutions first, on the same pacing.
  await page.evaluate((ms) => new Promise((done) => {
    const started = performance.now();
    function step(now) {
      Module.swTestClock.allowed = Module.swTestClock.frame + 1;
      if (now - started < ms) requestAnimationFrame(step);
      else done();
    }
    requestAnimationFrame(step);
  }), settle * 1000);
  const figures = await page.evaluate((ms) => new Promise((done) => {
    const intervals = [];
    const first = Module.swTestClock.frame;
    let last = performance.now();
    const started = last;
    function step(now) {
      intervals.push(now - last);
      last = now;
      Module.swTestClock.allowed = Module.swTestClock.frame + 1;
      if (now - started < ms) requestAnimationFrame(step);
      else {
        intervals.sort((a, b) => a - b);
        const canvas = document.getElementById("canvas");
        done({ frames: Module.swTestClock.frame - first, ms: now - started,
               median: intervals[intervals.length >> 1], p90: intervals[Math.floor(intervals.length * 0.9)],
               width: canvas.width, height: canvas.height, scale: Module.swWorldScale || 1 });
      }
    }
    requestAnimationFrame(step);
  }), seconds * 1000);
  const pageBusy = (await busy()) - busyBefore;
  await page.screenshot({ path: join(output, `level${level}-phone.png`) });
  const fps = (figures.frames * 1000) / figures.ms;
  console.log(`measure: level ${level}: ${fps.toFixed(1)} fps (${figures.frames} frames in ` +
              `${(figures.ms / 1000).toFixed(1)} s), frame interval median ${figures.median.toFixed(1)} ms, ` +
              `90th percentile ${figures.p90.toFixed(1)} ms; canvas ${figures.width}x${figures.height}, ` +
              `world at ${(figures.scale * 100).toFixed(0)} %; page thread busy ` +
              `${((pageBusy * 100000) / figures.ms).toFixed(0)} %`);
}

const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                         headless: true, args, protocolTimeout: 600000 });
try {
  page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.swGameLog = [];
    const print = console.log.bind(console);
    console.log = (...parts) => { window.swGameLog.push(parts.join(" ")); print(...parts); };
  });
  cdp = await page.createCDPSession();
  // A first load makes the store's database; then every level open and the consent given.
  await open();
  await page.evaluate(() => new Promise((done, failed) => {
    const request = indexedDB.open("/data", 21);
    request.onerror = () => failed(new Error("no store database"));
    request.onsuccess = () => {
      const db = request.result;
      const store = db.transaction(["FILE_DATA"], "readwrite").objectStore("FILE_DATA");
      const text = JSON.stringify({ PolicyAgreed: 1, levelUnlock: 20, level: 1 });
      store.put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) },
                "/data/settings.json").onsuccess = () => done();
    };
  }));
  for (const level of levels) {
    await open();
    await advanceUntilLogged("Kelo ads initialized", 5);
    for (let t = 0; !(await page.evaluate(() => window.swGameLog.some((l) => / [0-9]+$/.test(l) && /^[0-9.]+ [0-9]+$/.test(l)))); t += 0.25) {
      if (t > 15) throw new Error("no main menu");
      await advance(0.25);
    }
    await advance(0.5);
    await tap(640, 295);
    await advanceUntilLogged("HandleAdClosed event received", 10);
    await advance(0.5);
    const column = (level - 1) % 5, row = Math.floor((level - 1) / 5);
    await tap(280 + 180 * column, 205 + 130 * row);
    await advanceUntilLogged(`level ${level}`, 5);
    await advance(2);
    await tap(640, 508);  // OK on the mission's briefing
    await advance(1);
    await measure(level);
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
