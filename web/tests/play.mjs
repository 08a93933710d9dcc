// A first start of the game in the page, played with touch only, as a phone's player would:
// the consent screen (screenshot), Agree and continue, Play, level 1, taps on the ground until
// the worker finishes it; then a reload of the page, which must keep both the consent (no
// consent screen, the ads start by themselves) and the progress (level 2 opens from the level
// selection); level 2 is then finished on the excavator's on-screen buttons, held by a finger.
// Progress is read from the game log on the page's console.
//
//   node play.mjs http://127.0.0.1:PORT/ OUTPUT_DIR
//
// Every step retries its touch until the game answers (a touch may land while an advertisement
// covers the screen) within a generous limit, so a busy machine passes; nothing is timed.
import { appendFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const base = process.argv[2];
const output = process.argv[3] || ".";
const width = 1280;  // the viewport is the game's reference size, so touches use its pixels
const height = 720;

const profile = mkdtempSync(join(tmpdir(), "sitework-chromium-"));
const args = [
  "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  // Software WebGL 2; no /dev/shm, which containers keep small or absent.
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-dev-shm-usage",
  // Autoplay without a gesture, so the page's Web Audio runs as it would after a real touch.
  "--autoplay-policy=no-user-gesture-required",
  `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

let log = [];         // game log lines of the current page load, without their times
const problems = [];  // script errors and failed loads
let page;

function fail(what) {
  throw new Error(what);
}
function count(line) {
  return log.filter((l) => l === line).length;
}
// The main menu logs how often it has opened, a number on a line of its own.
const menuOpened = () => log.some((l) => /^[0-9]+$/.test(l));
async function shot(name) {
  await page.screenshot({ path: join(output, `${name}.png`) });
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until `ready()` holds, checking every 100 ms, for at most `limit` seconds.
async function until(ready, limit, what) {
  const end = Date.now() + limit * 1000;
  while (!ready()) {
    if (problems.length) fail(`${what}: ${problems.join("; ")}`);
    if (Date.now() > end) fail(`${what}: nothing after ${limit} s`);
    await sleep(100);
  }
}

let cdp;
// One finger down at (x, y) on the game's reference pixels, held for two frames, then lifted.
async function tap(x, y) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// One finger held down at (x, y) for `ms` milliseconds.
async function hold(x, y, ms) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(ms);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Taps (x, y) every `retry` seconds until the game logs `line` once more than before.
async function tapUntil(x, y, line, retry, limit, what) {
  const before = count(line);
  const end = Date.now() + limit * 1000;
  while (count(line) <= before) {
    if (Date.now() > end) fail(`${what}: no "${line}" after ${limit} s`);
    await tap(x, y);
    const next = Date.now() + retry * 1000;
    while (Date.now() < next && count(line) <= before) {
      if (problems.length) fail(`${what}: ${problems.join("; ")}`);
      await sleep(100);
    }
  }
  console.log(`ok   ${what}`);
}

// Opens (or reloads) the page and waits for its first frame on the canvas.
async function load(reload) {
  log = [];
  const started = Date.now();
  if (reload) await page.reload({ waitUntil: "load", timeout: 60000 });
  else await page.goto(base, { waitUntil: "load", timeout: 60000 });
  await page.waitForFunction(() => window.swFirstScreenMs !== undefined, { timeout: 60000 });
  const ms = await page.evaluate(() => window.swFirstScreenMs);
  console.log(`ok   first screen ${Math.round(ms)} ms after the page began to load` +
              ` (${Date.now() - started} ms here)`);
  return ms;
}

async function run() {
  let browser;
  // The browser's start is retried: a loaded machine can miss the first launch's deadline.
  for (let attempt = 1; !browser; ++attempt) {
    try {
      browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true, args, protocolTimeout: 120000, timeout: 60000 });
    } catch (e) {
      if (attempt >= 3) throw e;
      console.log(`chromium did not start (${e.message}); again`);
      await sleep(2000);
    }
  }
  try {
    page = await browser.newPage();
    await page.setViewport({ width, height, hasTouch: true, isMobile: true });
    const consoleFile = join(output, "console.log");
    writeFileSync(consoleFile, "");
    page.on("console", (m) => {
      const text = m.text();
      appendFileSync(consoleFile, text + "\n");
      const game = /^[0-9]+\.[0-9]{3} (.*)$/.exec(text);
      if (game) log.push(game[1]);
    });
    page.on("pageerror", (e) => problems.push(`script error: ${e.message}`));
    page.on("requestfailed", (r) => {
      // The promotion feed's address may be unreachable; the game handles that itself.
      if (!r.url().includes("/feed/")) problems.push(`${r.url()}: ${r.failure()?.errorText}`);
    });
    cdp = await page.createCDPSession();

    // A fresh profile: the consent screen comes first.
    await load(false);
    await sleep(1500);  // the consent screen's fade-in
    await shot("consent");
    await tapUntil(640, 420, "Kelo ads initialized", 3, 60, "consent: Agree and continue");
    await until(menuOpened, 60, "the splash leads to the main menu");
    console.log("ok   splash, then the main menu");
    await shot("mainmenu");
    await tapUntil(640, 295, "HandleAdOpened event received", 3, 60, "main menu: Play");
    await tapUntil(280, 205, "level 1", 2, 90, "level selection: level 1");
    await sleep(2000);
    await shot("level1");
    // A figure, not a check: frames the page drew in two seconds of level 1 (software WebGL here).
    const fps = await page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const count = () => {
        ++frames;
        if (performance.now() - start < 2000) requestAnimationFrame(count);
        else done(frames / ((performance.now() - start) / 1000));
      };
      requestAnimationFrame(count);
    }));
    console.log(`     level 1 draws at ${fps.toFixed(1)} frames per second in this browser`);

    // Walk the worker: tap the ground ahead, let it arrive, tap the next spot.
    const spots = [[640, 360], [400, 300], [520, 380], [640, 360], [760, 360], [400, 300]];
    let taps = 0;
    const end = Date.now() + 240 * 1000;
    while (count("Level Complete Fun") === 0) {
      if (Date.now() > end) fail("level 1 did not complete");
      if (problems.length) fail(`level 1: ${problems.join("; ")}`);
      const [x, y] = spots[taps % spots.length];
      await tap(x, y);
      ++taps;
      for (let i = 0; i < 60 && count("Level Complete Fun") === 0; ++i) await sleep(100);
    }
    console.log(`ok   level 1 complete after ${taps} taps`);
    await sleep(3000);  // the completion panel, and the store written back to IndexedDB
    await shot("complete");

    // A reload keeps the consent (the ads start with no touch) and the progress (level 2 opens).
    await load(true);
    await until(() => count("Kelo ads initialized") > 0, 60, "reload: consent kept");
    console.log("ok   reload: consent kept (the ads started without the consent screen)");
    await until(menuOpened, 60, "reload: the main menu");
    await shot("reload-mainmenu");
    await tapUntil(640, 295, "HandleAdOpened event received", 3, 60, "reload: main menu: Play");
    await tapUntil(460, 205, "level 2", 2, 90, "reload: level 2 is open (progress kept)");
    await sleep(2000);
    await shot("reload-level2");

    // Level 2 by touch on the excavator's own buttons: OK on the briefing, the boom down into
    // the sand, then the body slewed right over the dump place, each a finger held down.
    const before = count("Level Complete Fun");
    await tap(640, 508);
    await sleep(1000);
    await hold(985, 555, 1600);
    await shot("level2-dig");
    await hold(1205, 595, 3800);
    await until(() => count("Level Complete Fun") > before, 60, "level 2 by touch");
    console.log("ok   level 2 complete by touch (the excavator's buttons held)");
  } catch (e) {
    try {
      await shot("failure");
    } catch {}
    throw e;
  } finally {
    await browser.close();
  }
}

try {
  await run();
  rmSync(profile, { recursive: true, force: true });
  console.log("web play: passed");
} catch (e) {
  console.log(`FAIL: ${e.message}`);
  console.log("--- game log (last 30 lines):");
  console.log(log.slice(-30).join("\n"));
  rmSync(profile, { recursive: true, force: true });
  process.exit(1);
}
