// Levels finished in the page by touch only, as the window's playthroughs finish them by mouse
// (tests/render/window_playthroughs.sh): level 2 (excavator: boom and slew buttons), level 8
// (fork lifter: pedals) and level 18 (the survey car: the worker's joystick, then the car's
// pedal slid onto its steering arrows) by default; level 14 (crane: dragged sliders) when named, since a slider's drag is at
// times not taken by the page (docs/web.md). Each level is opened from the level
// selection of a store that has it open and the consent given, its briefing closed, then played
// with fingers held and dragged on the controls where the content places them. On the
// harness's clock (harness.mjs), so the run is the same on any machine.
//
//   node play-all.mjs http://127.0.0.1:PORT/ OUTPUT_DIR UI_POINT_JS [LEVEL...]
//
// UI_POINT_JS is tests/render/UiPoint.cpp for node (build-web/tests/ui-point.js): the point, in
// the game's reference pixels, of a control at a path of the gameplay scene.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { advance, advanceUntil, advanceUntilLogged, attach, fail, hold, launch, menuOpened, seedStore,
         state, stuckAfter, tap, touchDown, touchMove, touchUp } from "./harness.mjs";

const base = process.argv[2];
const output = process.argv[3] || ".";
const uiPoint = process.argv[4];
const levels = process.argv.slice(5).map(Number);
if (!levels.length) levels.push(2, 8, 18);
const width = 1280;  // the game's reference size, so the controls' points are the page's
const height = 720;
let page;

// The point of the control at `path`, at `fraction` across it.
function at(path, fraction = 0.5) {
  const out = execFileSync("node", ["--no-experimental-fetch", uiPoint, "--at", String(fraction), path]);
  const [x, y] = String(out).trim().split(" ").map(Number);
  if (!Number.isFinite(x) || !Number.isFinite(y)) fail(`no control at ${path}`);
  return [x, y];
}
const shot = (name) => page.screenshot({ path: join(output, `${name}.png`) });

// Drags from (x, y) to (x2, y), holds there for `seconds` of game time and lets go.
async function dragHold([x, y], x2, seconds) {
  await touchDown(x, y);
  await advance(0.1);
  await touchMove(x2, y);
  await advance(seconds);
  await touchUp();
}
// Presses at `from`, slides onto `to` without lifting (a pedal stays down), holds there for
// `seconds` of game time and lets go.
async function slide([x, y], [x2, y2], seconds) {
  await touchDown(x, y);
  await advance(0.05);
  await touchMove(x2, y2);
  await advance(seconds);
  await touchUp();
}
// Pushes a thumb stick from its centre straight up past its rim for `seconds`.
async function stickUp([x, y], seconds) {
  await touchDown(x, y);
  await advance(0.1);
  await touchMove(x, y - 150);
  await advance(seconds);
  await touchUp();
}

async function openPage() {
  state.log = [];
  await page.goto(`${base}?testclock&log=1`, { waitUntil: "load", timeout: stuckAfter * 1000 });
  await page.waitForFunction(() => window.swFirstScreenMs !== undefined || window.swStartFailed,
                             { timeout: stuckAfter * 1000 });
  const failed = await page.evaluate(() => window.swStartFailed);
  if (failed) fail(`the page could not start the game: ${failed}`);
}

// From the splash through the menus to the level, its briefing closed.
async function openLevel(level) {
  await openPage();
  // The level chosen and open, the consent given.
  await seedStore({ level, levelUnlock: level, PolicyAgreed: 1 });
  await openPage();
  await advanceUntil(menuOpened, 20, `level ${level}: the main menu`);
  await advance(0.5);
  await tap(640, 295);
  await advanceUntilLogged("HandleAdClosed event received", 10, `level ${level}: the level selection`);
  await advance(0.5);
  // The level selection's buttons: five to a row, 180 px apart, rows 130 px apart.
  await tap(280 + 180 * ((level - 1) % 5), 205 + 130 * Math.floor((level - 1) / 5));
  await advanceUntilLogged(`level ${level}`, 5, `level ${level}: opened`);
  await advance(1);
  await tap(...at("/Canvas/pnGamePlay/Briefing/panelMission/btnCloseBriefing"));
  await advance(1);
}

async function play(level) {
  switch (level) {
    case 2:  // the boom into the sand patch, then the body slewed right over the dump place
      await hold(...at("/Canvas/ExcavatorControls/BoomDown"), 1.6);
      await shot("level2-dig");
      await hold(...at("/Canvas/ExcavatorControls/BodyRight"), 3.8);
      break;
    case 8:  // forks under the rod bundle, a pause while it is taken, on to the drop place
      await hold(...at("/Canvas/Controls/Throttle"), 2.2);
      await advance(3);
      await shot("level8-rods");
      await hold(...at("/Canvas/Controls/Throttle"), 3);
      break;
    case 14: {  // swing to the roof and couple it, extend over the frame, swing back onto it
      const rotate = "/Level14/CraneControls/RotateSlider", extend = "/Level14/CraneControls/ExtendSlider";
      await dragHold(at(rotate), at(rotate, 0.8)[0], 4.3);
      await dragHold(at(extend), at(extend, 0.8)[0], 6);
      await shot("level14-hooked");
      await dragHold(at(rotate), at(rotate, 0.2)[0], 4.5);
      break;
    }
    case 18: {  // the intro, the worker's joystick to the car, then the car's pedal, slid onto
                // the steering arrows, round the two rows of containers onto the plot
      await advance(10);
      await stickUp(at("/Level18/Surveyor/WorkerControls/Stick"), 1.6);
      await advance(3);
      await shot("level18-boarded");
      const car = (name) => at(`/Level18/DropPoint/CarControls/${name}`);
      await hold(...car("Throttle"), 0.5);
      await slide(car("Throttle"), car("Right"), 0.6);
      await slide(car("Throttle"), car("Left"), 0.5);
      await hold(...car("Throttle"), 0.5);
      await slide(car("Throttle"), car("Left"), 0.8);
      await hold(...car("Throttle"), 0.4);
      await slide(car("Throttle"), car("Right"), 0.8);
      await hold(...car("Throttle"), 0.3);
      await slide(car("Throttle"), car("Right"), 0.5);
      await hold(...car("Left"), 0.5);
      await hold(...car("Brake"), 1);
      break;
    }
    default:
      fail(`no touch playthrough for level ${level}`);
  }
  await advanceUntilLogged("Level Complete Fun", 30, `level ${level} by touch`, 0);
  await shot(`level${level}-complete`);
  console.log(`ok   level ${level} complete by touch`);
}

const profile = mkdtempSync(join(tmpdir(), "sitework-chromium-"));
const browser = await launch(profile, width, height);
try {
  page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: true, isMobile: true });
  await attach(page);
  for (const level of levels) {
    await openLevel(level);
    await play(level);
  }
  console.log("web play-all: passed");
} catch (e) {
  try {
    await shot("failure");
  } catch {}
  console.log(`FAIL: ${e.message}`);
  console.log("--- game log (last 30 lines):");
  console.log(state.log.slice(-30).join("\n"));
  process.exitCode = 1;
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
