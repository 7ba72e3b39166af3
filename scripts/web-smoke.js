// Smoke test of the browser build in Debian's headless Chromium (software WebGL2 through SwiftShader):
//  1. a fresh profile opens the page with ?--autoplay&--levels=1-1; 30 frames must be drawn, the
//     bot must complete level 1 and the game exit with 0; a screenshot of the level in play is
//     written to SITE/smoke.png, and the frame figures at 540x960 are printed;
//  2. the browser is closed and started again on the same profile, offline: the page must come from
//     the service worker's copy, and the game must start at the level saved in session 1, read back
//     from IndexedDB.
// Any error on the console, any page error or crash fails the run. Usage: node web-smoke.js SITE
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {chromium} = require("playwright-core");
const {serve} = require("./web-serve.js");

const SITE = path.resolve(process.argv[2] || "build/web");
const WIDTH = 540, HEIGHT = 960;
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";

const problems = [];
function problem(text) {
  problems.push(text);
  console.log("smoke: FAIL: " + text);
}

async function launch(profile) {
  const args = ["--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--window-size=" + WIDTH + "," + HEIGHT];
  // Chromium refuses to run as root with its sandbox on.
  return chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: false, args, chromiumSandbox: process.getuid() !== 0,
    viewport: {width: WIDTH, height: HEIGHT}, deviceScaleFactor: 1, hasTouch: true,
  });
}

// Console lines of a page, kept and checked: errors fail the run.
function watch(page, session, lines) {
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    if (process.env.SMOKE_VERBOSE || /^(level|total|sawfly)/.test(text)) console.log(`  [${session}] ${text}`);
    if (message.type() === "error") problem(`${session}: console error: ${text}`);
  });
  page.on("pageerror", (error) => problem(`${session}: page error: ${error.message}`));
  page.on("crash", () => problem(`${session}: the page crashed`));
}

async function framesDrawn(page, count, timeoutMs) {
  await page.waitForFunction((n) => window.Module && Module.frameStats && Module.frameStats.frames >= n,
                             count, {timeout: timeoutMs, polling: 100});
}

function summary(samples) {
  const column = (i) => samples.map((s) => s[i]).sort((a, b) => a - b);
  const mean = (v) => v.reduce((a, b) => a + b, 0) / v.length;
  const p95 = (v) => v[Math.min(v.length - 1, Math.floor(v.length * 0.95))];
  const [tick, draw, interval] = [column(0), column(1), column(2)];
  return {frames: samples.length, tickMean: mean(tick), tickP95: p95(tick), drawMean: mean(draw),
          intervalMean: mean(interval), intervalP95: p95(interval)};
}

async function readSettings(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(Module.FS.readFile("/data/settings.json", {encoding: "utf8"})).entries;
    } catch (e) {
      return null;
    }
  });
}

async function main() {
  for (const file of ["index.html", "sawfly.js", "sawfly.wasm", "sawfly.data", "sw.js"]) {
    if (!fs.existsSync(path.join(SITE, file))) throw new Error(`no ${file} in ${SITE}: run scripts/web.sh first`);
  }
  const server = await new Promise((resolve) => serve(SITE, 0, resolve));
  const address = `http://localhost:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "sawfly-smoke-"));
  const started = Date.now();
  const seconds = () => ((Date.now() - started) / 1000).toFixed(1);
  try {
    // --- session 1: autoplay level 1 ---------------------------------------------------------
    let context = await launch(profile);
    let page = context.pages()[0] || (await context.newPage());
    const lines1 = [];
    watch(page, "play", lines1);
    await page.goto(address + "?--autoplay&--levels=1-1");
    await framesDrawn(page, 30, 120000);
    console.log(`smoke: 30 frames drawn (${seconds()} s after the page was opened)`);
    const renderer = await page.evaluate(() => {
      const gl = document.createElement("canvas").getContext("webgl2");
      const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
      return gl ? (info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "WebGL2") : "no WebGL2";
    });
    console.log(`smoke: WebGL2 renderer: ${renderer}`);
    // Frame figures while the level plays, and a screenshot in the middle of it.
    await page.evaluate(() => { Module.frameSamples = []; });
    await page.waitForTimeout(12000);
    const samples = await page.evaluate(() => { const s = Module.frameSamples; Module.frameSamples = null; return s; });
    await page.screenshot({path: path.join(SITE, "smoke.png")});
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (samples.length > 0) {
      const f = summary(samples);
      console.log(`smoke: frames at ${size[0]}x${size[1]}: game code ${f.tickMean.toFixed(2)} ms per frame ` +
                  `(95% under ${f.tickP95.toFixed(2)} ms), drawing ${f.drawMean.toFixed(2)} ms, frame interval ` +
                  `${f.intervalMean.toFixed(1)} ms (${(1000 / f.intervalMean).toFixed(1)} fps; 95% under ` +
                  `${f.intervalP95.toFixed(1)} ms), ${f.frames} frames`);
    } else {
      problem("no frame drawn while the level played");
    }
    await page.waitForFunction(() => window.sawflyExitCode !== undefined, null, {timeout: 900000, polling: 250});
    const code = await page.evaluate(() => window.sawflyExitCode);
    if (code !== 0) problem(`the game exited with ${code}`);
    if (!lines1.some((l) => /^level\s+1\s+completed/.test(l))) problem("level 1 was not completed");
    // The saved data reaches IndexedDB, and the offline copy is complete, before the browser closes.
    await page.waitForFunction(() => !Module.dataSync || !Module.dataSync.running, null, {timeout: 30000});
    await page.evaluate(() => navigator.serviceWorker.ready);
    const saved = await readSettings(page);
    await context.close();
    if (!saved || !saved.CurrentLevel) {
      problem("nothing saved after level 1");
      return;
    }
    const savedLevel = saved.CurrentLevel.int;
    console.log(`smoke: saved after level 1: level ${savedLevel}, total score ${saved.CurrentScore && saved.CurrentScore.float}`);

    // --- session 2: a new browser on the same profile, offline -------------------------------
    context = await launch(profile);
    await context.setOffline(true);
    page = context.pages()[0] || (await context.newPage());
    const lines2 = [];
    watch(page, "reopen", lines2);
    await page.goto(address);
    await framesDrawn(page, 30, 120000);
    const reread = await readSettings(page);
    const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
    if (!controlled) problem("the reopened page did not come from the offline copy");
    const score = (entries) => entries && entries.CurrentScore && entries.CurrentScore.float;
    if (!reread || !reread.CurrentLevel || reread.CurrentLevel.int !== savedLevel)
      problem(`the reopened game read level ${reread && reread.CurrentLevel && reread.CurrentLevel.int}, saved was ${savedLevel}`);
    if (!(score(saved) > 0) || score(reread) !== score(saved))
      problem(`the reopened game read a total score of ${score(reread)}, saved was ${score(saved)}`);
    const shown = new RegExp(`^\\[info\\] Level ${savedLevel} registered as the current level`);
    await page.waitForFunction(() => Module.frameStats.frames >= 120, null, {timeout: 60000});
    if (!lines2.some((l) => shown.test(l))) problem(`the reopened game did not start at the saved level ${savedLevel}`);
    else console.log(`smoke: reopened offline: saved level ${savedLevel} shown, total score ${score(reread)} kept`);
    // A finger on PLAY (touch events, as on a phone) starts the level.
    const starts = () => page.evaluate(() => {
      try {
        return Module.FS.readFile("/data/events.jsonl", {encoding: "utf8"}).split("\n")
          .filter((l) => l.includes('"NewProgressionEvent"') && l.includes('"Start"')).length;
      } catch (e) {
        return 0;
      }
    });
    const before = await starts();
    const touch = await context.newCDPSession(page);
    const play = {x: WIDTH / 2, y: Math.round(HEIGHT * 0.771)};
    await touch.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [play]});
    await page.waitForTimeout(100);
    await touch.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    const deadline = Date.now() + 30000;
    while ((await starts()) <= before && Date.now() < deadline) await page.waitForTimeout(250);
    if ((await starts()) <= before) problem("a tap on PLAY did not start the level");
    else console.log("smoke: a tap on PLAY started the level");
    await context.close();
  } finally {
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().then(
  () => {
    if (problems.length > 0) {
      console.log(`smoke: failed (${problems.length} problem(s))`);
      process.exit(1);
    }
    console.log("smoke: ok, screenshot " + path.join(SITE, "smoke.png"));
    process.exit(0);
  },
  (error) => {
    console.log("smoke: FAIL: " + (error && error.stack ? error.stack : error));
    process.exit(1);
  });
