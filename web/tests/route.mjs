// Reads a level's touch route (tests/routes/README.md) for the page's route runner, by the same
// rules as the window's (tests/support/route.sh): the whole file is checked first, so a mistake
// is reported with its line before the page opens.
//
//   readRoute(file, pointsOf) -> [{ verb, line, text, points, dx, dy, seconds }, ...]
//   playRoute(steps, { shot, onStep }) plays them by touch on the harness's clock
//   uiPointsOf(UI_POINT_JS) -> pointsOf, from tests/render/UiPoint.cpp built for node
//   openLevel(level, openPage, pointsOf) opens a level by touch through the menus
//
// `pointsOf(["PATH@F", ...])` gives each control's [x, y] in the 1280 x 720 reference screen.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";

import { advance, advanceUntil, count, fail, menuOpened, readLog, seedStore, tap, touchDown, touchMove,
         touchUp } from "./harness.mjs";

const seconds = /^[0-9]+(\.[0-9]+)?$/;
const pixels = /^-?[0-9]+$/;
const control = /^\/[^@\s]+(@[0-9]*\.?[0-9]+)?$/;
const fraction = /^[0-9]*\.?[0-9]+$/;

// The forms of each command: its words after the verb, and how they are read.
const forms = {
  tap: { usage: "tap PATH[@F]", words: [control] },
  hold: { usage: "hold PATH[@F] SECONDS", words: [control, seconds] },
  drag: { usage: "drag PATH[@F] F2 SECONDS", words: [control, fraction, seconds] },
  slide: { usage: "slide PATH[@F] PATH2[@F] SECONDS", words: [control, control, seconds] },
  stick: { usage: "stick PATH DX DY SECONDS (DX DY whole pixels)", words: [/^\/[^@\s]+$/, pixels, pixels, seconds] },
  tapat: { usage: "tapat X Y (whole pixels of the 1280 x 720 screen)", words: [/^[0-9]+$/, /^[0-9]+$/] },
  wait: { usage: "wait SECONDS", words: [seconds] },
  shot: { usage: "shot NAME (letters, digits, - and _)", words: [/^[A-Za-z0-9_-]+$/] },
};

export function readRoute(file, pointsOf) {
  const steps = [];
  const controls = [];
  const problem = (line, what) => new Error(`${file}:${line}: ${what}`);
  const lines = readFileSync(file, "utf8").split("\n");
  lines.forEach((raw, index) => {
    const line = index + 1;
    const text = raw.replace(/\r$/, "");
    if (/^\s*(#.*)?$/.test(text)) return;
    const words = text.trim().split(/\s+/);
    const verb = words[0];
    if (verb === "step") {
      const m = /^\s*step\s+(.*\S)\s*$/.exec(text);
      if (!m) throw problem(line, "step needs its label");
      steps.push({ verb, line, text: m[1] });
      return;
    }
    if (verb === "until") {
      const m = /^\s*until\s+"([^"]+)"\s+([0-9]+(\.[0-9]+)?)\s*$/.exec(text);
      if (!m) throw problem(line, 'expected: until "LINE" SECONDS');
      steps.push({ verb, line, text: m[1], seconds: Number(m[2]) });
      return;
    }
    const form = forms[verb];
    if (!form) throw problem(line, `unknown command "${verb}"`);
    const args = words.slice(1);
    if (args.length !== form.words.length || !args.every((w, i) => form.words[i].test(w)))
      throw problem(line, `expected: ${form.usage}`);
    const step = { verb, line };
    const named = (path) => controls.push(path) - 1;  // resolved below
    switch (verb) {
      case "tap": step.points = [named(args[0])]; break;
      case "hold": step.points = [named(args[0])]; step.seconds = Number(args[1]); break;
      case "drag":
        step.points = [named(args[0]), named(`${args[0].replace(/@.*$/, "")}@${args[1]}`)];
        step.seconds = Number(args[2]);
        break;
      case "slide": step.points = [named(args[0]), named(args[1])]; step.seconds = Number(args[2]); break;
      case "stick":
        step.points = [named(args[0])];
        [step.dx, step.dy, step.seconds] = args.slice(1).map(Number);
        break;
      case "tapat": {
        const [x, y] = args.map(Number);
        if (x >= 1280 || y >= 720) throw problem(line, `expected: ${form.usage}`);
        step.at = [x, y];
        break;
      }
      case "wait": step.seconds = Number(args[0]); break;
      case "shot": step.text = args[0]; break;
    }
    steps.push(step);
  });
  const last = steps[steps.length - 1];
  if (!last || last.verb !== "until" || last.text !== "Level Complete Fun")
    throw problem(lines.length, 'a route ends with: until "Level Complete Fun" SECONDS');
  const points = controls.length ? pointsOf(controls) : [];
  for (const step of steps) {
    if (step.points) step.points = step.points.map((k) => points[k]);
    if (step.at) step.points = [step.at];
  }
  return steps;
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

// Plays a route's steps by touch on the harness's clock. `shot(name)` takes a screenshot;
// `onStep(what)` is told the step being played, for a failure's message.
export async function playRoute(steps, { shot, onStep = () => {} }) {
  const awaited = new Map();  // the K-th wait for a line passes once it is logged K times
  for (const step of steps) {
    const [from, to] = step.points || [];
    switch (step.verb) {
      case "step":
        onStep(`step "${step.text}" (line ${step.line})`);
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
}

// The points of the controls at `paths` ("PATH" or "PATH@F") of `scene`, by UiPoint for node.
export function uiPointsOf(uiPoint) {
  return (paths, scene = "GamePlay") => {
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
  };
}

// From the splash through the menus to the level, its briefing closed: the route then starts at
// the same moment of the level as in the window.
// `openPage()` loads the page on the harness's clock; `pointsOf` is uiPointsOf's.
export async function openLevel(level, openPage, pointsOf) {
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
