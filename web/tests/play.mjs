// A first start of the game in the page, played with touch only, as a phone's player would:
// the consent screen (screenshot), Agree and continue, Play, level 1, taps on the ground until
// the worker finishes it; then a reload of the page, which must keep both the consent (no
// consent screen, the ads start by themselves) and the progress (level 2 opens from the level
// selection); level 2 is then finished by its touch route (ROUTES_DIR/level02.route).
// Progress is read from the game log as the page printed it.
//
//   node play.mjs http://127.0.0.1:PORT/ OUTPUT_DIR SERVER_ACCESS_LOG UI_POINT_JS ROUTES_DIR
//
// The server's access log ("STATUS BYTES_SENT METHOD URI" a line, web/nginx.conf) tells what the
// first load transferred, the service worker's own fetches included. At the end the network is
// cut and the page reloaded: the service worker must start the game from its copies.
//
// The page runs on the harness's clock ("?testclock"): the game advances only as far as the
// harness lets it, frames of exactly 1/60 s, and reports the frames it ran and the touches it
// took. So each step touches once, waits until the game has taken the touch, and lets game time
// run: the same game plays on a slow machine as on a fast one, and no step is retried.
import { execFileSync } from "node:child_process";
import { appendFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { advance, advanceUntil, advanceUntilLogged, attach, awaitClock, clockNow, count, fail,
         launch, menuOpened, state, stuckAfter, tap } from "./harness.mjs";
import { playRoute, readRoute, uiPointsOf } from "./route.mjs";

const base = process.argv[2];
const output = process.argv[3] || ".";
const accessLog = process.argv[4];
const uiPoint = process.argv[5];
const routes = process.argv[6];
const pointsOf = uiPointsOf(uiPoint);

// The point of the control at `path` where the content places it (ui-point.js).
function at(path) {
  const out = execFileSync("node", ["--no-experimental-fetch", uiPoint, "--at", "0.5", path]);
  const [x, y] = String(out).trim().split(" ").map(Number);
  if (!Number.isFinite(x) || !Number.isFinite(y)) fail(`no control at ${path}`);
  return [x, y];
}
const width = 1280;  // the viewport is the game's reference size, so touches use its pixels
const height = 720;

const profile = mkdtempSync(join(tmpdir(), "sitework-chromium-"));

// What the page fetched since the last load: address, status and content encoding, by CDP
// request id.
let requests = new Map();
// A first load may transfer at most this much, the promotion feed and its thumbnail included.
const downloadLimit = 2.2e6;
let page;
let cdp;

async function shot(name) {
  await page.screenshot({ path: join(output, `${name}.png`) });
}

// Turned to portrait, the page covers the game and stops it: allowed frames do not run and the
// sound is suspended while the browser goes on calling frames; turned back, the game runs on
// from the frame where it stopped.
async function portraitPause() {
  const before = await clockNow();
  await page.setViewport({ width: height, height: width, hasTouch: true, isMobile: true });
  const skipped = await page.evaluate(() => Module.swPausedFrames | 0);
  await page.evaluate(() => { Module.swTestClock.allowed = Module.swTestClock.frame + 60; });
  await page.waitForFunction((n) => (Module.swPausedFrames | 0) >= n + 10, {}, skipped);
  const paused = await page.evaluate(() => ({
    frame: Module.swTestClock.frame,
    sound: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none",
  }));
  await shot("portrait");
  if (paused.frame !== before.frame) fail(`the game ran ${paused.frame - before.frame} frames behind the portrait cover`);
  if (paused.sound === "running") fail("the sound played on behind the portrait cover");
  await page.setViewport({ width, height, hasTouch: true, isMobile: true });
  await awaitClock((c) => c.frame >= before.frame + 60, "resuming after the portrait cover");
  const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  console.log(`ok   portrait: the game stopped (sound ${paused.sound}) and ran on when turned back (sound ${sound})`);
}

// The first load's downloads, once the service worker has kept the game's files: under the
// limit in bytes sent by the server; the engine, content and script compressed; the feed fetched
// once on this menu visit, and its thumbnail from beside the page.
async function checkDownload() {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  let total = 0;
  const lines = readFileSync(accessLog, "utf8").split("\n").filter(Boolean);
  const sums = new Map();
  for (const line of lines) {
    const [status, bytes, , uri] = line.split(" ");
    const name = `${uri.replace(/\?.*$/, "").replace(/^.*\//, "") || "index.html"} ${status}`;
    sums.set(name, (sums.get(name) || 0) + Number(bytes));
    total += Number(bytes);
  }
  for (const [name, bytes] of sums) console.log(`web play: ${name.padEnd(26)} ${String(bytes).padStart(9)} bytes`);
  console.log(`web play: first load ${total} bytes sent in ${lines.length} requests` +
              " (the service worker's copies included)");
  if (total > downloadLimit) fail(`the first load transferred ${total} bytes, over ${downloadLimit}`);
  const all = [...requests.values()];
  for (const name of ["sitework.wasm", "sitework.data", "sitework.js"]) {
    const r = all.find((q) => q.url.endsWith(`/${name}`));
    if (!r || !["br", "gzip"].includes(r.encoding)) fail(`${name} was not sent compressed`);
  }
  const feeds = all.filter((r) => r.url.endsWith("/feed/promo.xml"));
  const thumbs = all.filter((r) => r.url.endsWith("/feed/promo_crane_city.png") && r.status === 200);
  if (feeds.length !== 1) fail(`the main menu fetched its feed ${feeds.length} times`);
  if (thumbs.length !== 1) fail("the main menu's promotion thumbnail was not fetched beside the page");
}

// Opens (or reloads) the page on the test clock and waits for its first frame on the canvas.
async function load(reload) {
  state.log = [];
  requests = new Map();
  const started = Date.now();
  if (reload) await page.reload({ waitUntil: "load", timeout: stuckAfter * 1000 });
  else await page.goto(`${base}?testclock&log=1`, { waitUntil: "load", timeout: stuckAfter * 1000 });
  await page.waitForFunction(() => window.swFirstScreenMs !== undefined || window.swStartFailed,
                             { timeout: stuckAfter * 1000 });
  const failed = await page.evaluate(() => window.swStartFailed);
  if (failed) fail(`the page could not start the game: ${failed}`);
  const ms = await page.evaluate(() => window.swFirstScreenMs);
  console.log(`ok   first screen ${Math.round(ms)} ms after the page began to load` +
              ` (${Date.now() - started} ms here)`);
  return ms;
}

async function run() {
  const browser = await launch(profile, width, height);
  try {
    page = await browser.newPage();
    await page.setViewport({ width, height, hasTouch: true, isMobile: true });
    const consoleFile = join(output, "console.log");
    writeFileSync(consoleFile, "");
    page.on("console", (m) => appendFileSync(consoleFile, m.text() + "\n"));
    cdp = await attach(page);
    await cdp.send("Network.enable");
    cdp.on("Network.responseReceived", (e) => {
      const headers = Object.fromEntries(
          Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
      requests.set(e.requestId, { url: e.response.url, status: e.response.status,
                                  encoding: headers["content-encoding"] || "" });
    });

    // A fresh profile: the consent screen comes first and fades in.
    await load(false);
    await advance(2);
    await shot("consent");
    await tap(640, 420);
    await advanceUntilLogged("Kelo ads initialized", 5, "consent: Agree and continue");
    console.log("ok   consent: Agree and continue");
    await advanceUntil(menuOpened, 15, "the splash leads to the main menu");
    console.log("ok   splash, then the main menu");
    await advanceUntilLogged("starting thumb setting : feed/promo_crane_city.png", 5,
                             "main menu: the promotion feed");
    await advance(0.5);
    await shot("mainmenu");
    await checkDownload();
    await tap(640, 295);
    await advanceUntilLogged("HandleAdOpened event received", 5, "main menu: Play");
    // The level selection's advertisement covers the screen until it closes.
    await advanceUntilLogged("HandleAdClosed event received", 10, "level selection: the ad");
    await advance(0.5);
    await tap(280, 205);
    await advanceUntilLogged("level 1", 5, "level selection: level 1");
    console.log("ok   level selection: level 1");
    await advance(2);
    await shot("level1");
    await portraitPause();

    // Walk the worker: tap the ground ahead, give it six seconds to arrive, tap the next spot.
    const spots = [[640, 360], [400, 300], [520, 380], [640, 360], [760, 360], [400, 300]];
    let taps = 0;
    const complete = () => count("Level Complete Fun") > 0;
    while (!complete()) {
      if (taps >= 24) fail(`level 1 did not complete after ${taps} taps`);
      const [x, y] = spots[taps % spots.length];
      await tap(x, y);
      ++taps;
      for (let i = 0; i < 12 && !complete(); ++i) await advance(0.5);
    }
    console.log(`ok   level 1 complete after ${taps} taps`);
    // The completion panel shows 3 s later, once the unlock is in the store; the page then
    // writes the store back to IndexedDB, which the reload must find.
    await advanceUntilLogged("Level Complete", 5, "level 1: the completion panel", 0);
    await advance(1);
    await shot("complete");
    await page.waitForFunction(() => !Module.swStorage.busy && !Module.swStorage.again,
                               { timeout: stuckAfter * 1000 });

    // A reload keeps the consent (the ads start with no touch) and the progress (level 2 opens).
    await load(true);
    await advanceUntilLogged("Kelo ads initialized", 5, "reload: consent kept", 0);
    console.log("ok   reload: consent kept (the ads started without the consent screen)");
    await advanceUntil(menuOpened, 15, "reload: the main menu");
    await advance(0.5);
    await shot("reload-mainmenu");
    await tap(640, 295);
    await advanceUntilLogged("HandleAdOpened event received", 5, "reload: main menu: Play");
    await advanceUntilLogged("HandleAdClosed event received", 10, "reload: level selection: the ad");
    await advance(0.5);
    await tap(460, 205);
    await advanceUntilLogged("level 2", 5, "reload: level 2 is open (progress kept)");
    console.log("ok   reload: level 2 is open (progress kept)");
    await advance(2);
    await shot("reload-level2");

    // Level 2 by touch, by the route a player takes (tests/routes/level02.route): OK on the
    // briefing, then the excavator's own buttons, each held by a finger.
    await tap(...at("/Canvas/pnGamePlay/Briefing/panelMission/btnCloseBriefing"));
    await advance(1);
    await playRoute(readRoute(join(routes, "level02.route"), pointsOf), { shot });
    console.log("ok   level 2 complete by touch (the excavator's buttons held)");

    // The network cut: the service worker starts the game from its copies; the promotion feed
    // then fails quietly (one line in the game log, the icon hidden).
    await page.setOfflineMode(true);
    await load(true);
    await advanceUntil(menuOpened, 15, "offline: the main menu");
    await advanceUntil(() => state.log.some((l) => l.startsWith("ICON ERROR: ")), 5, "offline: the feed fails");
    await advance(0.5);
    await shot("offline-mainmenu");
    console.log("ok   offline: the game started from the service worker's copies; the feed failed quietly");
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
  console.log(state.log.slice(-30).join("\n"));
  rmSync(profile, { recursive: true, force: true });
  process.exit(1);
}
