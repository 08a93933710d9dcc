// Measures the page's frame rate where a phone plays it: 844 x 390 CSS pixels at a device pixel
// ratio of 3, touch only, in Debian's chromium (software WebGL 2), in the levels named on the
// command line. Figures, not a test: it prints frames per second, the frame interval and the
// sizes drawn, and fails only when the page does not get there.
//
//   node measure.mjs http://127.0.0.1:PORT/ OUTPUT_DIR UI_POINT_JS [LEVEL...]   (levels 2 and 19 by default)
//
// The menus are played by touch at the game's reference size on the harness's clock, as the
// touch routes open a level (route.mjs): the store seeded with the level open and the consent
// given, Play, the level's button, the briefing closed. In the level the viewport becomes the
// phone's and the harness lets the game run one frame of 1/60 s for each frame the browser
// draws, so the page draws as fast as it can and no faster than the display; after ten seconds
// for the page to settle its resolutions, six seconds are measured.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { advance, attach, launch, state, stuckAfter } from "./harness.mjs";
import { openLevel, uiPointsOf } from "./route.mjs";

const base = process.argv[2];
const output = process.argv[3] || ".";
const pointsOf = uiPointsOf(process.argv[4]);
const levels = process.argv.slice(5).map(Number);
if (!levels.length) levels.push(2, 19);
const settle = 10;  // seconds of the machine's time for the page to settle its resolutions
const seconds = 6;  // then measured, per level
const profile = mkdtempSync(join(tmpdir(), "sitework-measure-"));
let page;
let cdp;

async function open() {
  state.log = [];
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await page.goto(`${base}?testclock&log=1`, { waitUntil: "load", timeout: stuckAfter * 1000 });
  await page.waitForFunction(() => window.swFirstScreenMs !== undefined, { timeout: stuckAfter * 1000 });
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

const browser = await launch(profile, 1280, 720, { gpu: true });
try {
  page = await browser.newPage();
  cdp = await attach(page);
  for (const level of levels) {
    await openLevel(level, open, pointsOf);
    await measure(level);
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
