// Plays the browser build in headless Chromium with a phone's screen and touch:
// fresh start, consent answered by a tap, main menu, play, a patient, the ward; the back key and
// the page being hidden and shown (time away counted as real time); then a reload must go
// straight to the main menu (the settings were kept); the exit dialog's "yes" ends the game and
// the page's play-again button starts it once more.
// Serves build/web itself; screenshots and a summary go to build/artifacts/web/.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.join(root, 'build/web');
const artifacts = path.join(root, 'build/artifacts/web');
const heapGoal = 32 * 1024 * 1024;

// What the test taps, in the headless driver's notation: the shown control that calls the method.
const targets = {
  consentYes: '@SplashManage.OnClickYes',
  play: '@MainMenuHandler.play',
  patient: '@Character_Selection.selectCharacter:0',
  back: '@Character_Selection.back',
  exitYes: '@ExitScript.yes',
};

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function serve(dir) {
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'content-type': mimeTypes[path.extname(file)] || 'application/octet-stream',
                           'cache-control': 'no-store' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('Chromium not found on PATH (apt-get install -y chromium)');
}

// The page's console, one game log line per message.
class ConsoleLog {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (msg) => {
      const text = msg.text();
      this.lines.push(text);
      process.stdout.write(`  [page] ${text}\n`);
      this.waiters = this.waiters.filter((w) => !w.check());
    });
  }
  mark() {
    return this.lines.length;
  }
  find(pattern, from = 0) {
    for (let i = from; i < this.lines.length; ++i) {
      const m = this.lines[i].match(pattern);
      if (m) return { index: i, match: m };
    }
    return null;
  }
  waitFor(pattern, { from = 0, timeoutMs = 30000 } = {}) {
    return new Promise((resolve, reject) => {
      const waiter = {
        check: () => {
          const hit = this.find(pattern, from);
          if (!hit) return false;
          clearTimeout(waiter.timer);
          resolve(hit);
          return true;
        },
      };
      if (waiter.check()) return;
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`timed out after ${timeoutMs} ms waiting for ${pattern} in the console`));
      }, timeoutMs);
      this.waiters.push(waiter);
    });
  }
}

const sceneLoaded = (name, index) => new RegExp(`Scene loaded: ${name} \\(#${index}\\)`);

async function texts(page) {
  return page.evaluate(() => (window.pocketClinic ? window.pocketClinic.texts() : []));
}

// Taps a shown control, waiting for it to appear (menus show their buttons after their tweens).
async function tap(page, name, { timeoutMs = 20000 } = {}) {
  const query = targets[name];
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const at = await page.evaluate((s) => (window.pocketClinic ? window.pocketClinic.findObject(s) : null), query);
    if (at) {
      console.log(`tap ${name} (${query}) at ${at.x.toFixed(1)}, ${at.y.toFixed(1)} CSS px`);
      await page.touchscreen.tap(at.x, at.y);
      return;
    }
    if (Date.now() > deadline) {
      throw new Error(`${query} was not shown within ${timeoutMs} ms; texts on screen: ${(await texts(page)).join(' | ')}`);
    }
    await page.waitForTimeout(100);
  }
}

// A full-screen ad covers the game until the player closes it: tap its close control.
async function closeAdIfShown(page, { timeoutMs = 15000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let closed = false;
  for (;;) {
    const ad = await page.evaluate(() => window.pocketClinic.ad());
    if (!ad) return closed;
    if (ad.close) {
      console.log(`close the ad at ${ad.close.x.toFixed(1)}, ${ad.close.y.toFixed(1)} CSS px`);
      await page.touchscreen.tap(ad.close.x, ad.close.y);
      closed = true;
    }
    if (Date.now() > deadline) throw new Error('a full-screen ad could not be closed');
    await page.waitForTimeout(ad.close ? 300 : 200);
  }
}

// On a 390 x 844 phone the game draws every row of the canvas (no black bars above or below
// the 9:16 frame), a top-anchored control sits near the top of the screen, and the game's font
// is loaded into the page.
async function checkScreenFit(page, summary) {
  const rows = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const ctx = c.getContext('2d');
    const black = (y) => {
      const d = ctx.getImageData(0, y, c.width, 1).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0) ++n;
      return n;
    };
    return { width: c.width, height: c.height, topBlack: black(0), bottomBlack: black(c.height - 1),
             cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  summary.screenFit = rows;
  if (rows.cssWidth !== 390 || rows.cssHeight !== 844) throw new Error(`the canvas is ${rows.cssWidth}x${rows.cssHeight} CSS px, not the screen`);
  if (rows.topBlack > 0 || rows.bottomBlack > 0) {
    throw new Error(`black bars: ${rows.topBlack} black pixels in the top row, ${rows.bottomBlack} in the bottom row`);
  }
  // The reference frame (9:16) would start (844 - 390 * 16 / 9) / 2 = 75 CSS px down; the back
  // button is anchored to the top of the screen, so it sits above that.
  const back = await page.evaluate((s) => window.pocketClinic.findObject(s), targets.back);
  if (!back) throw new Error('the back button is not shown');
  summary.backButton = back;
  if (!(back.y > 0 && back.y < 75)) throw new Error(`the top-anchored back button is at y = ${back.y} CSS px, not at the top`);
  const font = await page.evaluate(() => window.pocketClinic.font());
  summary.font = font;
  if (font.state !== 'loaded') throw new Error(`the game's font is ${font.state} in the page`);
  const title = await page.evaluate(() => window.pocketClinic.findText('Choose your patient'));
  if (title.length !== 1) throw new Error(`"Choose your patient" is drawn ${title.length} times`);
  const t = title[0];
  if (t.x < 0 || t.x + t.width > 390 || t.y < 0) throw new Error(`the title is off the screen: ${JSON.stringify(t)}`);
  // Drawn in the game's font at the engine's size: as wide as the engine measured it (502.2 of
  // the 720 units across, at size 44), so line breaks agree with the headless driver's.
  const expected = 502.2 * 390 / 720;
  if (Math.abs(t.width - expected) > 3) {
    throw new Error(`the title is ${t.width.toFixed(1)} CSS px wide in the page, the engine measured ${expected.toFixed(1)}`);
  }
  if (back.x + 10 > t.x && back.y + 10 > t.y && back.y - 10 < t.y + t.height) {
    throw new Error(`the back button (${back.x}, ${back.y}) covers the title ${JSON.stringify(t)}`);
  }
  console.log(`ok: no bars (${rows.width}x${rows.height} canvas), back button at ${back.x.toFixed(1)}, ${back.y.toFixed(1)} CSS px, font ${font.state}`);
}

async function main() {
  fs.rmSync(artifacts, { recursive: true, force: true });
  fs.mkdirSync(artifacts, { recursive: true });
  if (!fs.existsSync(path.join(webDir, 'index.html'))) throw new Error('build/web is missing: run tools/web.sh build');
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
  const summary = { url, steps: [] };
  const errors = [];
  let heapPeak = { memory: 0, arena: 0, inUse: 0, peak: 0 };
  let leastFree = Infinity;
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    page.on('pageerror', (err) => errors.push(String(err)));
    const log = new ConsoleLog(page);
    const t0 = Date.now();
    let shots = 0;
    const screenshot = (label) => page.screenshot({ path: path.join(artifacts, `${++shots}-${label}.png`) });
    const step = async (label, pattern, from, timeoutMs) => {
      const hit = await log.waitFor(pattern, { from, timeoutMs });
      const { heap, audio } = await page.evaluate(() => ({
        heap: window.pocketClinic.heap(), audio: window.pocketClinic.audio() }));
      for (const k of Object.keys(heapPeak)) heapPeak[k] = Math.max(heapPeak[k], heap[k]);
      leastFree = Math.min(leastFree, heap.free);
      await screenshot(label);
      summary.steps.push({ label, line: hit.match[0], seconds: (Date.now() - t0) / 1000, heap, audio });
      console.log(`ok: ${label} (${hit.match[0]})`);
      return hit;
    };

    // First launch.
    await page.goto(url);
    const first = await log.waitFor(/first frame drawn at ([\d.]+) ms/, { timeoutMs: 20000 });
    summary.firstFrameMs = Number(first.match[1]);
    await step('splash', sceneLoaded('Splash', 0), 0, 20000);
    await tap(page, 'consentYes');
    await step('main-menu', sceneLoaded('MainMenu', 1), 0, 30000);
    if (await closeAdIfShown(page)) summary.adsClosed = (summary.adsClosed || 0) + 1;
    let from = log.mark();
    await tap(page, 'play');
    await step('patient-selection', sceneLoaded('PatientSelection', 2), from, 20000);
    await checkScreenFit(page, summary);
    from = log.mark();
    await tap(page, 'patient');
    await step('ward', sceneLoaded('GamePlayReceptionAndEmergency', 4), from, 60000);
    if (await closeAdIfShown(page)) summary.adsClosed = (summary.adsClosed || 0) + 1;
    // Let the ward run a little: it must still be the ward.
    await page.waitForTimeout(1000);
    summary.drawing = await page.evaluate(() => window.pocketClinic.stats());
    const wardScene = sceneLoaded('GamePlayReceptionAndEmergency', 4);
    const after = log.find(/Scene loaded: /, log.find(wardScene, from).index + 1);
    if (after) throw new Error(`the ward was left: ${after.match.input}`);
    await screenshot('ward-running');

    // The back key (Escape, the browser's back) and the page being hidden reach the game.
    const counts = () => page.evaluate(() => window.pocketClinic.inputCounts());
    const waitCount = async (kind, atLeast, what) => {
      const deadline = Date.now() + 5000;
      for (;;) {
        const c = await counts();
        if (c[kind] >= atLeast) return c;
        if (Date.now() > deadline) throw new Error(`${what} did not reach the game as ${kind} (${JSON.stringify(c)})`);
        await page.waitForTimeout(50);
      }
    };
    const before = await counts();
    await page.keyboard.press('Escape');
    await waitCount('back', before.back + 1, 'Escape');
    await page.goBack({ waitUntil: 'commit' }).catch(() => null);
    await waitCount('back', before.back + 2, 'the browser back gesture');
    if (page.url() !== url) throw new Error(`the back gesture left the game for ${page.url()}`);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    // The page's clock, moved on at will: time spent hidden must reach the engine as real time
    // (the advertising bridge's "more than 30 s away" rule reads it), not one capped frame step.
    await page.evaluate(() => {
      const real = performance.now.bind(performance);
      window.pocketClockOffset = 0;
      Object.defineProperty(performance, 'now', { configurable: true, value: () => real() + window.pocketClockOffset });
    });
    const awaySeconds = 40;
    const realTime = () => page.evaluate(() => window.pocketClinic.realTime());
    const realBefore = await realTime();
    const wallBefore = Date.now();
    await setHidden(true);
    // A hidden page gets no frames: the pause must arrive at once.
    const paused = await counts();
    if (paused.pause !== before.pause + 1) throw new Error(`hiding the page paused ${paused.pause - before.pause} times`);
    await page.evaluate((ms) => { window.pocketClockOffset += ms; }, awaySeconds * 1000);
    await setHidden(false);
    await waitCount('resume', before.resume + 1, 'showing the page again');
    const advanced = (await realTime()) - realBefore;
    const wallSeconds = (Date.now() - wallBefore) / 1000;
    summary.away = { clockSeconds: awaySeconds, realTimeAdvanced: advanced, wallSeconds };
    if (advanced < awaySeconds || advanced > awaySeconds + wallSeconds + 0.5) {
      throw new Error(`${awaySeconds} s hidden moved the engine's real time by ${advanced.toFixed(3)} s` +
                      ` (${wallSeconds.toFixed(3)} s passed meanwhile)`);
    }
    console.log(`ok: ${awaySeconds} s hidden advanced the engine's real time by ${advanced.toFixed(3)} s`);
    summary.inputCounts = await counts();

    // Second launch: the consent was stored, so the boot goes on to the main menu untouched.
    from = log.mark();
    await page.reload();
    await step('splash-again', sceneLoaded('Splash', 0), from, 20000);
    let consentSeen = false;
    const watch = setInterval(() => {
      page.evaluate((s) => window.pocketClinic && window.pocketClinic.findObject(s), targets.consentYes)
        .then((at) => { if (at) consentSeen = true; })
        .catch(() => {});
    }, 200);
    try {
      await step('main-menu-again', sceneLoaded('MainMenu', 1), from, 30000);
    } finally {
      clearInterval(watch);
    }
    if (consentSeen) throw new Error('the consent panel was shown again after a reload');
    const stored = await page.evaluate(() => localStorage.getItem('pocket-clinic.settings'));
    if (!stored || !stored.includes('TermsShown')) throw new Error('the settings in local storage lack TermsShown');
    summary.secondFirstFrameMs = Number(log.find(/first frame drawn at ([\d.]+) ms/, from).match[1]);

    // The back key opens the exit dialog; "yes" ends the game: the page says so, and its button
    // starts the game again (with the settings kept).
    if (await closeAdIfShown(page)) summary.adsClosed = (summary.adsClosed || 0) + 1;
    from = log.mark();
    await page.keyboard.press('Escape');
    await tap(page, 'exitYes');
    await log.waitFor(/Quit: the settings are saved and the game ends/, { from, timeoutMs: 10000 });
    await page.waitForSelector('#ended:not([hidden])', { timeout: 5000 });
    await screenshot('ended');
    from = log.mark();
    await page.tap('#play-again');
    await step('splash-after-quit', sceneLoaded('Splash', 0), from, 20000);
    await step('main-menu-after-quit', sceneLoaded('MainMenu', 1), from, 30000);

    summary.heapPeak = heapPeak;
    summary.heapLeastFree = leastFree;
    if (heapPeak.memory !== heapGoal) throw new Error(`the wasm memory is ${heapPeak.memory} bytes, not ${heapGoal}`);
    if (errors.length) throw new Error(`errors on the page:\n${errors.join('\n')}`);
  } finally {
    summary.errors = errors;
    fs.writeFileSync(path.join(artifacts, 'summary.json'), JSON.stringify(summary, null, 2) + '\n');
    await browser.close();
    server.close();
  }
  console.log(`first frame drawn ${summary.firstFrameMs} ms after the page started loading` +
              ` (${summary.secondFirstFrameMs} ms on reload)`);
  console.log(`wasm memory ${heapPeak.memory} bytes; malloc footprint peak ${heapPeak.peak} bytes, most in use ${heapPeak.inUse} bytes, least left free ${leastFree} bytes`);
  if (summary.drawing) {
    console.log(`drawing: ${summary.drawing.drawMsPerFrame.toFixed(2)} ms per frame over ${summary.drawing.frames} frames` +
                ` (${summary.drawing.lastItems} primitives in the last)`);
  }
  console.log(`browser test passed; screenshots in ${path.relative(root, artifacts)}/`);
}

main().catch((err) => {
  console.error(`browser test FAILED: ${err.message}`);
  process.exit(1);
});
