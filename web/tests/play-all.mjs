// Levels finished in the page by touch only, each by its route (tests/routes/levelNN.route, the
// same files the window's route tests play with the mouse): the level opened from the level
// selection of a store that has it open and the consent given, its briefing shown for a second
// and closed by its button (level 1 has none), a second run, and then the route's taps, holds and
// drags played with one finger where the content places the controls. On the harness's clock
// (harness.mjs), so the run is the same on any machine.
//
//   node play-all.mjs http://127.0.0.1:PORT/ OUTPUT_DIR UI_POINT_JS ROUTES_DIR [LEVEL...]
//
// Without LEVELs every route in ROUTES_DIR is played; a named level without a route fails.
// UI_POINT_JS is tests/render/UiPoint.cpp for node (build-web/tests/ui-point.js): the point, in
// the game's reference pixels, of a control at a path of a scene.
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { attach, fail, launch, state, stuckAfter } from "./harness.mjs";
import { openLevel, playRoute, readRoute, uiPointsOf } from "./route.mjs";

const base = process.argv[2];
const output = process.argv[3] || ".";
const uiPoint = process.argv[4];
const routes = process.argv[5];
const named = process.argv.slice(6).map(Number);
const width = 1280;  // the game's reference size, so the controls' points are the page's
const height = 720;
let page;
let shots = output;
// What the run is doing, for a failure's message.
let doing = "starting";

const pointsOf = uiPointsOf(uiPoint);
const shot = (name) => page.screenshot({ path: join(shots, `${name}.png`) });

async function openPage() {
  state.log = [];
  await page.goto(`${base}?testclock&log=1`, { waitUntil: "load", timeout: stuckAfter * 1000 });
  await page.waitForFunction(() => window.swFirstScreenMs !== undefined || window.swStartFailed,
                             { timeout: stuckAfter * 1000 });
  const failed = await page.evaluate(() => window.swStartFailed);
  if (failed) fail(`the page could not start the game: ${failed}`);
}

// The route files to play: those of the levels named, or all.
function routeFiles() {
  if (!named.length)
    return readdirSync(routes).filter((f) => /^level[0-9]{2}\.route$/.test(f)).sort()
      .map((f) => join(routes, f));
  return named.map((level) => {
    if (!Number.isInteger(level) || level < 1 || level > 99) fail(`not a level: ${level}`);
    const file = join(routes, `level${String(level).padStart(2, "0")}.route`);
    if (!existsSync(file)) fail(`level ${level} has no route (${file})`);
    return file;
  });
}

const profile = mkdtempSync(join(tmpdir(), "sitework-chromium-"));
const browser = await launch(profile, width, height);
let current = "";
try {
  const files = routeFiles();
  // Every route read and its controls found before the first page opens.
  const plays = files.map((file) => {
    const name = file.replace(/^.*\//, "").replace(/\.route$/, "");
    return { name, level: Number(name.slice(5)), steps: readRoute(file, pointsOf) };
  });
  if (!plays.length) fail(`no routes in ${routes}`);
  page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: true, isMobile: true });
  await attach(page);
  for (const { name, level, steps } of plays) {
    current = name;
    doing = `opening level ${level}`;
    shots = join(output, name);
    mkdirSync(shots, { recursive: true });
    console.log(`=== ${name}`);
    await openLevel(level, openPage, pointsOf);
    await playRoute(steps, { shot, onStep: (what) => (doing = what) });
    await shot("complete");
    console.log(`ok   ${name} complete by touch`);
  }
  console.log(`web play-all: passed (${plays.map((p) => p.name).join(" ")})`);
} catch (e) {
  try {
    await shot("failure");
  } catch {}
  console.log(`FAIL: ${current ? `${current}, ${doing}: ` : ""}${e.message}`);
  console.log("--- game log (last 30 lines):");
  console.log(state.log.slice(-30).join("\n"));
  process.exitCode = 1;
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
