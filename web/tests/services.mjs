// Drives Debian's chromium headless against the browser build served at BASE (argument 1):
// the browser services check across reloads, then the game page's boot.
//   node services.mjs http://127.0.0.1:PORT/ OUTPUT_DIR
import puppeteer from "puppeteer-core";

const base = process.argv[2];
const output = process.argv[3] || ".";
const failures = [];
function expect(name, ok, detail) {
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${ok ? "" : ": " + detail}`);
  if (!ok) failures.push(name);
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  // Software WebGL 2; no sandbox and no /dev/shm, which containers keep small or absent.
  args: ["--no-sandbox", "--disable-dev-shm-usage", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));

  async function checks(query, reload) {
    if (reload) await page.reload({ waitUntil: "load" });
    else await page.goto(`${base}tests/services.html${query}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.swChecks && window.swChecks.done, { timeout: 30000 });
    return page.evaluate(() => window.swChecks);
  }

  // The web client: one fetch per row, all from the first load.
  const first = await checks("", false);
  const fetches = [
    // name                   ok     status  error contains                   reason
    ["same-origin feed",      true,  200,    "",                             "the feed beside the page"],
    ["missing file",          false, 404,    "HTTP 404",                     "a status outside 2xx fails"],
    ["body over the limit",   false, null,   "larger than 64 bytes",         "the size limit holds"],
    ["not http",              false, 0,      "not an http or https address", "other schemes are refused"],
    ["empty address",         false, 0,      "no address to fetch",          "nothing to fetch"],
    ["nothing listening",     false, 0,      "request failed",               "a refused connection fails"],
  ];
  for (const [name, ok, status, error, reason] of fetches) {
    const got = first.fetch[name];
    const held = got && got.ok === ok && (status === null || got.status === status) &&
      got.error.includes(error) && (ok ? got.xml : got.bytes === 0);
    expect(`fetch: ${name} (${reason})`, held, JSON.stringify(got));
  }

  // The settings store: a fresh profile, a reload, a damaged store, and the reload after it.
  const second = await checks("", true);
  const damaged = await checks("?damage", false);
  const after = await checks("", false);
  const stores = [
    // name                         run      runs before  damaged kept  reason
    ["fresh profile starts empty",  first,   0,           false,        "nothing stored yet"],
    ["a reload keeps the store",    second,  1,           false,        "the save reached IndexedDB"],
    ["a damaged store restarts",    damaged, 0,           true,         "moved aside, defaults"],
    ["the restart was kept",        after,   1,           true,         "both files reached IndexedDB"],
  ];
  for (const [name, run, runs, kept, reason] of stores) {
    const s = run.storage;
    expect(`store: ${name} (${reason})`, s.problem === "" && s.runsBefore === runs && s.damagedKept === kept,
      JSON.stringify(run));
  }
  expect("store: the damage is reported", damaged.messages.some((m) => m.includes("is damaged")),
    JSON.stringify(damaged.messages));

  // The platform the window will stand on: SDL2's WebGL 2 context, a touch, audio after it.
  await page.setViewport({ width: 800, height: 600, hasTouch: true });
  await page.goto(`${base}tests/platform.html`, { waitUntil: "load" });
  await page.waitForFunction(() => window.swPlatform && window.swPlatform.frames >= 3, { timeout: 30000 });
  const canvas = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const cdp = await page.createCDPSession();
  const touch = { x: canvas.x + canvas.width * 0.25, y: canvas.y + canvas.height * 0.75 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [touch] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForFunction(() => window.swPlatform.fingers !== "" && window.swPlatform.audioCallbacks > 0,
    { timeout: 30000 }).catch(() => {});
  const platform = await page.evaluate(() => window.swPlatform);
  const [fx, fy] = (platform.fingers.split(";")[0] || "-1,-1").split(",").map(Number);
  const platforms = [
    // name                                     held                                                  reason
    ["WebGL 2 context",                         platform.problem === "" && /WebGL 2/.test(platform.gl), "GL ES 3.0 maps to WebGL 2"],
    ["the clear colour reaches the canvas",     platform.sky.join() === "115,166,217",                 "0.45, 0.65, 0.85 in bytes"],
    ["a touch arrives where it was made",       Math.abs(fx - 0.25) < 0.01 && Math.abs(fy - 0.75) < 0.01, "finger-down at 0.25, 0.75"],
    ["FreeType renders the packed font",        platform.glyphWidth > 20,                              "a 32 px W from DejaVu Sans"],
    ["audio plays after the touch",             platform.audioCallbacks > 0,                           "SDL2's Web Audio callback runs"],
  ];
  for (const [name, held, reason] of platforms) expect(`platform: ${name} (${reason})`, held, JSON.stringify(platform));

  // The game page boots from its downloads into the first scene.
  let startedMs = null;
  page.on("console", (m) => {
    const found = /first screen after (\d+) ms/.exec(m.text());
    if (found) startedMs = Number(found[1]);
  });
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(base, { waitUntil: "load" });
  // The page takes its cover away once the game's first frame is on the canvas.
  await page.waitForFunction(() => window.swFirstScreenMs !== undefined, { timeout: 30000 });
  await page.screenshot({ path: `${output}/page.png` });
  expect("page: the game boots", startedMs !== null, "no start message");
  if (startedMs !== null) console.log(`page: first screen after ${startedMs} ms`);
  expect("page: no script errors", errors.length === 0, errors.join("; "));
  // Installable: the browser finds the manifest with its name, landscape and icons, and the
  // service worker that keeps the files.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const manifest = await cdp.send("Page.getAppManifest");
  const installable = await cdp.send("Page.getInstallabilityErrors");
  const problems = installable.installabilityErrors.map((e) => e.errorId);
  expect("page: installable (manifest, icons, service worker)",
    manifest.errors.length === 0 && problems.length === 0,
    JSON.stringify({ manifest: manifest.errors, installability: problems }));

  // A browser without WebGL 2 gets a page that says so, and downloads no game.
  const plain = await browser.newPage();
  await plain.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
    };
  });
  const fetched = [];
  plain.on("request", (r) => fetched.push(r.url()));
  await plain.setViewport({ width: 844, height: 390 });
  await plain.goto(base, { waitUntil: "load" });
  await plain.waitForFunction(() => window.swNeedsWebGl2 === true, { timeout: 30000 });
  await plain.screenshot({ path: `${output}/no-webgl2.png` });
  const told = await plain.evaluate(() => document.getElementById("nowebgl").innerText);
  expect("page: without WebGL 2 the player is told so and what to do",
    /needs WebGL 2/.test(told) && /update your browser/.test(told), told);
  expect("page: without WebGL 2 nothing of the game is downloaded",
    !fetched.some((u) => /sitework\.(js|wasm|data)$/.test(u)), fetched.join(" "));
  await plain.close();
} finally {
  await browser.close();
}
if (failures.length) {
  console.log(`${failures.length} browser check(s) failed`);
  process.exit(1);
}
console.log("browser checks passed");
