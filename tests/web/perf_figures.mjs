// Measures the browser build's drawing in headless Chromium on a phone's screen (390 x 844 CSS
// px, 3 device pixels per CSS pixel) with the CPU slowed 4x by DevTools (standing in for a
// mid-range phone). A measuring script (not part of `make test`); it prints figures:
//   - the idle main menu (its own animations running): the main thread's busy share, and the
//     frames asked of the browser per second;
//   - a still screen (the consent panel, once it stands still): the same;
//   - the floor: an empty page running an empty animation loop, the same figures;
//   - a player's visit (consent, main menu, patient selection, the ward) and the demo's visit
//     (`?demo`, the bot plays the patients): per scene, the frames and the frame interval's
//     median and 95th percentile while frames follow each other (60 fps: p95 <= 17.5 ms).
//   node tests/web/perf_figures.mjs [--dir DIR]... [--demo-seconds N] [--idle-seconds N]
//   --dir DIR  a browser build to measure (default build/web); several: one after the other
// Frames are counted by wrapping the page's requestAnimationFrame, so a build without the
// page's own frame counters is measured the same way; an interval counts only when the frame was
// asked for from within the frame before it (the loop running, not woken from a still screen).
import path from 'node:path';

import { chromium } from 'playwright-core';

import { ConsoleLog, chromiumArgs, findChromium, root, sceneLoaded, serve, tapObject, waitForObject } from './harness.mjs';

const throttle = 4;
const frameGoalMs = 17.5;
const busyGoal = 20;

function options(name) {
  const out = [];
  for (let i = 2; i < process.argv.length - 1; ++i) if (process.argv[i] === name) out.push(process.argv[i + 1]);
  return out;
}
const number = (name, fallback) => Number(options(name)[0] || fallback);

// Before the page's own scripts: every frame the page asks for is timed, with the scene it
// showed (when the page can tell) and whether it was asked for from inside the frame before.
function frameWrapper() {
  const ask = window.requestAnimationFrame.bind(window);
  let inFrame = false;
  window.pocketPerf = { frames: [] };
  window.requestAnimationFrame = (callback) => {
    const chained = inFrame;
    return ask((t) => {
      const hook = window.pocketClinic;
      const scene = hook && hook.scene ? hook.scene() : window.pocketPerf.scene || '';
      window.pocketPerf.frames.push([performance.now(), chained ? 1 : 0, scene]);
      inFrame = true;
      try {
        callback(t);
      } finally {
        inFrame = false;
      }
    });
  };
}

async function newPage(browser) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true });
  await context.addInitScript(frameWrapper);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  return { context, page, cdp, log: new ConsoleLog(page, { echo: false }) };
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
  return m.TaskDuration;
}

// The main thread's busy share and the frames per second over a stretch of seconds.
async function idleFigures(page, cdp, seconds) {
  const frames0 = await page.evaluate(() => window.pocketPerf.frames.length);
  const task0 = await taskSeconds(cdp);
  const t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const task1 = await taskSeconds(cdp);
  const wall = (Date.now() - t0) / 1000;
  const frames1 = await page.evaluate(() => window.pocketPerf.frames.length);
  return { busy: (100 * (task1 - task0)) / wall, fps: (frames1 - frames0) / wall, seconds: wall };
}

function percentile(sorted, q) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// Frame intervals by scene (frames asked for from inside the frame before only).
function intervalsByScene(frames, from = 0) {
  const scenes = new Map();
  for (let i = Math.max(1, from); i < frames.length; ++i) {
    const [t, chained, scene] = frames[i];
    if (!chained) continue;
    const name = scene || '(not told)';
    if (!scenes.has(name)) scenes.set(name, []);
    scenes.get(name).push(t - frames[i - 1][0]);
  }
  return scenes;
}

function printIntervals(label, scenes) {
  console.log(`  ${label}:`);
  for (const [scene, list] of scenes) {
    const sorted = [...list].sort((a, b) => a - b);
    const p95 = percentile(sorted, 0.95);
    console.log(`    ${scene.padEnd(34)} ${String(list.length).padStart(5)} intervals, median ` +
                `${percentile(sorted, 0.5).toFixed(1)} ms, p95 ${p95.toFixed(1)} ms, worst ${sorted[sorted.length - 1].toFixed(1)} ms` +
                `${p95 <= frameGoalMs ? '' : `  (over ${frameGoalMs} ms)`}`);
  }
}

// The floor the page cannot go below: an empty page whose animation loop does nothing.
async function emptyLoopFigures(browser, idleSeconds) {
  const { context, page, cdp } = await newPage(browser);
  await page.setContent('<body style="margin:0;background:#000"></body>');
  await page.evaluate(() => {
    const tick = () => requestAnimationFrame(tick);
    requestAnimationFrame(tick);
  });
  await page.waitForTimeout(1000);
  const idle = await idleFigures(page, cdp, idleSeconds);
  const frames = await page.evaluate(() => window.pocketPerf.frames);
  await context.close();
  console.log(`an empty page with an empty animation loop: main thread ${idle.busy.toFixed(1)} % busy, ` +
              `${idle.fps.toFixed(1)} frames/s`);
  printIntervals('its frames', intervalsByScene(frames.map(([t, chained]) => [t, chained, '(empty loop)'])));
}

async function measure(browser, dir, demoSeconds, idleSeconds) {
  const server = await serve(dir);
  try {
    console.log(`${path.relative(root, dir) || dir}:`);
    // The player's visit, with the idle figures on the way.
    {
      const { context, page, cdp, log } = await newPage(browser);
      const named = (scene) => page.evaluate((s) => { window.pocketPerf.scene = s; }, scene);
      await page.goto(`${server.url}?log=all`);
      await named('Splash');
      await log.waitFor(sceneLoaded('Splash', 0), { timeoutMs: 60000 });
      await waitForObject(page, '@SplashManage.OnClickYes', { timeoutMs: 60000 });
      await page.waitForTimeout(4000);  // the panel's entrance over, it stands still
      const still = await idleFigures(page, cdp, idleSeconds);
      const mark = await page.evaluate(() => window.pocketPerf.frames.length);
      await tapObject(page, '@SplashManage.OnClickYes');
      await log.waitFor(sceneLoaded('MainMenu', 1), { timeoutMs: 60000 });
      await named('MainMenu');
      await waitForObject(page, '@MainMenuHandler.play', { timeoutMs: 60000 });
      await page.waitForTimeout(2000);
      const menu = await idleFigures(page, cdp, idleSeconds);
      await tapObject(page, '@MainMenuHandler.play');
      await log.waitFor(sceneLoaded('PatientSelection', 2), { timeoutMs: 60000 });
      await named('PatientSelection');
      await waitForObject(page, '@Character_Selection.selectCharacter:0', { timeoutMs: 60000 });
      await page.waitForTimeout(1500);
      await tapObject(page, '@Character_Selection.selectCharacter:0');
      await log.waitFor(sceneLoaded('GamePlayReceptionAndEmergency', 4), { timeoutMs: 120000 });
      await named('GamePlayReceptionAndEmergency');
      await page.waitForTimeout(4000);
      const frames = await page.evaluate(() => window.pocketPerf.frames);
      console.log(`  idle main menu: main thread ${menu.busy.toFixed(1)} % busy (goal <= ${busyGoal} %),` +
                  ` ${menu.fps.toFixed(1)} frames/s, over ${menu.seconds.toFixed(1)} s`);
      console.log(`  still consent panel: main thread ${still.busy.toFixed(1)} % busy, ${still.fps.toFixed(1)} frames/s` +
                  ` (goal 0), over ${still.seconds.toFixed(1)} s`);
      printIntervals("a player's visit (consent, menu, patient selection, ward)", intervalsByScene(frames, mark));
      await context.close();
    }
    // The demo's visit: the bot plays on its own.
    if (demoSeconds > 0) {
      const { context, page } = await newPage(browser);
      await page.goto(`${server.url}?demo`);
      await page.waitForTimeout(demoSeconds * 1000);
      const frames = await page.evaluate(() => window.pocketPerf.frames);
      printIntervals(`the demo's visit, ${demoSeconds} s`, intervalsByScene(frames));
      await context.close();
    }
  } finally {
    server.close();
  }
}

async function main() {
  const dirs = options('--dir');
  if (!dirs.length) dirs.push(path.join(root, 'build/web'));
  const demoSeconds = number('--demo-seconds', 90);
  const idleSeconds = number('--idle-seconds', 5);
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs });
  try {
    console.log(`headless Chromium ${browser.version()}, 390x844 CSS px at 3 device px per CSS px, CPU slowed ${throttle}x`);
    await emptyLoopFigures(browser, idleSeconds);
    for (const dir of dirs) await measure(browser, path.resolve(dir), demoSeconds, idleSeconds);
  } finally {
    await browser.close();
  }
}

main().catch((err) => {
  console.error(`perf_figures FAILED: ${err.message}`);
  process.exit(1);
});
