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
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { advance, advanceUntil, attach, count, fail, launch, menuOpened, readLog, seedStore, state,
         stuckAfter, tap, touchDown, touchMove, touchUp } from "./harness.mjs";
import { readRoute } from "./route.mjs";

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

// The points of the controls at `paths` ("PATH" or "PATH@F") of `scene`.
function pointsOf(paths, scene = "GamePlay") {
  let out;
  try {
    out = execFileSync("node", ["--no-experimental-fetch", uiPoint, "--scene", scene, ...paths],
                       { stdio: ["ignore", "pipe", "pipe"] });
  } catch (e) {
    fail(`${String(e.stderr).trim() || "ui-point failed"}`);
  }
  const points = String(out).trim().split("\n").map((l) => l.split(" ").map(Number));
  if (points.length !== paths.length || !points.every((p) => p.every(Number.isFinite)))
    fail(`no UI element at one of ${paths.join(" ")}`);
  return points;
}
const shot = (name) => page.screenshot({ path: join(shots, `${name}.png`) });

async function openPage() {
  state.log = [];
  await page.goto(`${base}?testclock&log=1`, { waitUntil: "load", timeout: stuckAfter * 1000 });
  await page.waitForFunction(() => window.swFirstScreenMs !== undefined || window.swStartFailed,
                             { timeout: stuckAfter * 1000 });
  const failed = await page.evaluate(() => window.swStartFailed);
  if (failed) fail(`the page could not start the game: ${failed}`);
}

// From the splash through the menus to the level, its briefing closed: the route then starts at
// the same moment of the level as in the window.
async function openLevel(level) {
  const [play] = pointsOf(["/Canvas/MainMenu/btnPlay"], "MainMenu");
  const [button] = pointsOf([`/Canvas/LevelSelection/Levels/Level${String(level).padStart(2, "0")}`],
                            "LevelSelection");
  await openPage();
  // The level chosen and open, the consent given.
  await seedStore({ level, levelUnlock: level, PolicyAgreed: 1 });
  await openPage();
  await advanceUntil(menuOpened, 20, "the main menu");
  await advance(0.5);
  await tap(...play);
  await advanceUntil(() => count("HandleAdClosed event received") > 0, 10, "the level selection");
  await advance(0.5);
  await tap(...button);
  // Frame by frame, so the level's first frame is the window's first frame.
  for (let frame = 0; count(`level ${level}`) === 0; ++frame) {
    if (frame >= 300) fail(`level ${level} did not open within 5 s of game time`);
    await advance(1 / 60);
  }
  await advance(1);
  if (level !== 1) {  // level 1 has no briefing; a tap there would walk the worker
    await tap(...pointsOf(["/Canvas/pnGamePlay/Briefing/panelMission/btnCloseBriefing"])[0]);
    await advance(1);
  }
}

// Presses at `from`, lets 0.1 s run (the control takes the press), moves to `to` without
// lifting, holds `seconds` there and lifts.
async function pressSlide(from, to, seconds) {
  await touchDown(...from);
  await advance(0.1);
  await touchMove(...to);
  await advance(seconds);
  await touchUp();
}

async function playRoute(name, steps) {
  const awaited = new Map();  // the K-th wait for a line passes once it is logged K times
  for (const step of steps) {
    const [from, to] = step.points || [];
    switch (step.verb) {
      case "step":
        doing = `step "${step.text}" (line ${step.line})`;
        console.log(`---- ${step.text}`);
        break;
      case "tap": case "tapat": await tap(...from); break;
      case "hold":
        await touchDown(...from);
        await advance(step.seconds);
        await touchUp();
        break;
      case "drag": case "slide": await pressSlide(from, to, step.seconds); break;
      case "stick": await pressSlide(from, [from[0] + step.dx, from[1] + step.dy], step.seconds); break;
      case "wait": await advance(step.seconds); break;
      case "until": {
        const k = (awaited.get(step.text) || 0) + 1;
        awaited.set(step.text, k);
        await readLog();
        for (let run = 0; count(step.text) < k; run += 0.25) {
          if (run >= step.seconds)
            fail(`no "${step.text}" within ${step.seconds} s of game time (line ${step.line})`);
          await advance(0.25);
        }
        console.log(`ok   ${step.text}`);
        break;
      }
      case "shot": await shot(step.text); break;
    }
  }
  await shot("complete");
  console.log(`ok   ${name} complete by touch`);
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
    await openLevel(level);
    await playRoute(name, steps);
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
