// Plays the browser build in headless Chromium with a phone's screen and touch, served
// compressed as `make web` serves it, without the autoplay-policy switch (sound starts from the
// first touch): fresh start, consent answered by a tap, main menu, play, a patient, the ward; the
// back key and the page being hidden and shown (time away counted as real time); a reload must go
// straight to the main menu (the settings were kept), and so must an offline reload (the service
// worker's copy) and a new tab after the first was closed; the exit dialog's "yes" ends the game,
// the page's play-again button starts it once more, and after the next quit one press of back
// leaves the page. Also: Chromium finds the page installable, the loading bar follows the
// download, forced safe-area insets move the top and bottom controls clear of them, a phone held
// sideways is asked to turn, and the texts' sizes on a 360 px wide phone. Drawing only what
// changed: no frame loop on a still screen, frames again on a tap, and partial paints that leave
// the same picture as painting it whole.
// Screenshots and a summary go to build/artifacts/web/.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { ConsoleLog, chromiumArgs, findChromium, root, sceneLoaded, serve, smallestText, tapObject, texts,
         waitForObject } from './harness.mjs';

const webDir = path.join(root, 'build/web');
const artifacts = path.join(root, 'build/artifacts/web');
const heapGoal = 32 * 1024 * 1024;
// The insets of a phone with a notch and a home indicator, CSS px.
const insets = { top: 47, bottom: 34 };
const legibleCssPx = 12;

// What the test taps, in the headless driver's notation: the shown control that calls the method.
const targets = {
  consentYes: '@SplashManage.OnClickYes',
  play: '@MainMenuHandler.play',
  moreGames: '@MainMenuHandler.moreGames',
  privacy: '@SplashManage.OpenTermsPanel',
  privacyText: '@SplashManage.OpenPrivacyText',
  termsClose: '@SplashManage.CloseTermsPanel',
  patient: '@Character_Selection.selectCharacter:0',
  back: '@Character_Selection.back',
  exitYes: '@ExitScript.yes',
};

const tap = (page, name, options) => tapObject(page, targets[name], options);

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

// The consent panel stands still: the frame loop stops (no frame asked of the browser for a
// second) while the game still takes its steps on the timer, so its real time goes on.
async function checkStillLoop(page) {
  const loop = () => page.evaluate(() => window.pocketClinic.loop());
  const deadline = Date.now() + 10000;
  while ((await loop()).running) {
    if (Date.now() > deadline) throw new Error('the frame loop still runs on the still consent panel after 10 s');
    await page.waitForTimeout(100);
  }
  const before = await loop();
  const timeBefore = await page.evaluate(() => window.pocketClinic.realTime());
  await page.waitForTimeout(1000);
  const after = await loop();
  const advanced = (await page.evaluate(() => window.pocketClinic.realTime())) - timeBefore;
  const still = { frames: after.frames - before.frames, checks: after.checks - before.checks, realTimeAdvanced: advanced };
  if (still.frames !== 0 || after.running) throw new Error(`the still screen had ${still.frames} frames in 1 s`);
  if (still.checks < 5 || !(advanced > 0.5)) {
    throw new Error(`the game stood still with the picture: ${JSON.stringify(still)}`);
  }
  console.log(`ok: no frames on the still consent panel for 1 s; ${still.checks} timer steps, ` +
              `the game's time went on ${advanced.toFixed(2)} s`);
  return still;
}

// The canvas after the frames painted only where they changed, against the same frame painted
// whole: the same picture. Along a polygon's edge cut by a region's rectangle the browser
// antialiases by a few levels differently; an item left unpainted differs by far more, over
// many pixels.
const repaintTolerance = { level: 40, pixels: 50 };
async function checkRepaint(page, label) {
  const result = await page.evaluate((tolerance) => {
    const c = document.getElementById('canvas');
    const ctx = c.getContext('2d');
    const stats = window.pocketClinic.stats();
    const painted = ctx.getImageData(0, 0, c.width, c.height).data;
    window.pocketClinic.repaintWhole();
    const whole = ctx.getImageData(0, 0, c.width, c.height).data;
    let differing = 0, far = 0, worst = 0;
    for (let i = 0; i < painted.length; i += 4) {
      const d = Math.max(Math.abs(painted[i] - whole[i]), Math.abs(painted[i + 1] - whole[i + 1]),
                         Math.abs(painted[i + 2] - whole[i + 2]));
      if (d === 0) continue;
      ++differing;
      worst = Math.max(worst, d);
      if (d > tolerance.level) ++far;
    }
    return { partialFrames: stats.frames - stats.wholeFrames, wholeFrames: stats.wholeFrames, differing, far, worst,
             pixels: c.width * c.height };
  }, repaintTolerance);
  if (result.partialFrames < 10) throw new Error(`${label}: only ${result.partialFrames} frames were painted in part`);
  if (result.far > repaintTolerance.pixels) {
    throw new Error(`${label}: ${result.far} pixels differ by more than ${repaintTolerance.level} levels from the` +
                    ` frame painted whole (${JSON.stringify(result)})`);
  }
  console.log(`ok: ${label} painted in part (${result.partialFrames} of ${result.partialFrames + result.wholeFrames}` +
              ` frames) looks as painted whole (${result.differing} pixels off by at most ${result.worst} levels)`);
  return result;
}

// A context of its own (fresh storage) on a phone of that shape with touch.
async function phone(browser, width, height, deviceScaleFactor = 2) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });
}

async function main() {
  fs.rmSync(artifacts, { recursive: true, force: true });
  fs.mkdirSync(artifacts, { recursive: true });
  if (!fs.existsSync(path.join(webDir, 'index.html'))) throw new Error('build/web is missing: run tools/web.sh build');
  const server = await serve(webDir);
  const url = server.url;
  // The game's log lines reach the console only when asked for; the test reads them.
  const gameUrl = `${url}?log=all`;
  const origin = new URL(url).origin;
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs });
  // The player's own browser profile (installing is not offered in a private window).
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pocket-clinic-profile-'));
  const summary = { url, steps: [] };
  const errors = [];
  let heapPeak = { memory: 0, arena: 0, inUse: 0, peak: 0 };
  let leastFree = Infinity;
  let shots = 0;
  try {
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(), headless: true, args: chromiumArgs,
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    let page = context.pages()[0] || await context.newPage();
    // The browser grants persistent storage to sites the user engaged with; here it is granted up
    // front, so the test sees that the game asks for it.
    await (await context.newCDPSession(page)).send('Browser.grantPermissions', { origin, permissions: ['durableStorage'] });
    page.on('pageerror', (err) => errors.push(String(err)));
    const log = new ConsoleLog(page);
    const t0 = Date.now();
    const screenshot = (label, on = page) => on.screenshot({ path: path.join(artifacts, `${++shots}-${label}.png`) });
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
    const waitUntil = async (what, check, timeoutMs = 5000) => {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() > deadline) throw new Error(`${what} within ${timeoutMs} ms`);
        await page.waitForTimeout(50);
      }
    };

    // First launch, from another page (the privacy text), so that leaving has somewhere to go.
    await page.goto(`${url}privacy.html`);
    await page.goto(gameUrl);
    const first = await log.waitFor(/first frame drawn at ([\d.]+) ms/, { timeoutMs: 20000 });
    summary.firstFrameMs = Number(first.match[1]);
    // The loading bar followed the download to its end, and gave way to the game.
    const load = await page.evaluate(() => ({ ...window.pocketLoad, status: !!document.getElementById('status') }));
    summary.loading = load;
    if (load.fraction !== 1 || load.updates < 3 || load.status) {
      throw new Error(`the loading bar did not follow the download: ${JSON.stringify(load)}`);
    }
    await step('splash', sceneLoaded('Splash', 0), 0, 20000);
    const cdp = await context.newCDPSession(page);
    const installable = await cdp.send('Page.getInstallabilityErrors');
    summary.installabilityErrors = installable.installabilityErrors;
    if (installable.installabilityErrors.length) {
      throw new Error(`Chromium does not find the page installable: ${JSON.stringify(installable.installabilityErrors)}`);
    }
    const manifest = await cdp.send('Page.getAppManifest');
    if (manifest.errors && manifest.errors.length) throw new Error(`manifest errors: ${JSON.stringify(manifest.errors)}`);
    console.log('ok: installable (no installability errors, the manifest parses)');
    if ((await page.evaluate(() => window.pocketClinic.audio().state)) === 'running') {
      throw new Error('sound started before any touch: the test must run under the autoplay policy');
    }
    await tap(page, 'consentYes');
    // The end of that touch unlocks sound, under the browser's own autoplay policy.
    await waitUntil('sound did not start from the first touch',
                    () => page.evaluate(() => window.pocketClinic.audio().state === 'running'));
    console.log('ok: sound unlocked by the first touch');
    // The consent answer is the first save: the game asks to keep its storage.
    await log.waitFor(/Persistent storage: granted/, { timeoutMs: 10000 });
    if (!(await page.evaluate(() => navigator.storage.persisted()))) throw new Error('the storage is not persistent');
    await step('main-menu', sceneLoaded('MainMenu', 1), 0, 30000);
    if (await closeAdIfShown(page)) summary.adsClosed = (summary.adsClosed || 0) + 1;
    // Where the top and bottom controls sit without insets (compared with forced ones below).
    const plain = { privacy: await waitForObject(page, targets.privacy), more: await waitForObject(page, targets.moreGames) };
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
    if (page.url() !== gameUrl) throw new Error(`the back gesture left the game for ${page.url()}`);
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
    const reachesMenuUntouched = async (label) => {
      const mark = log.mark();
      await step(`splash-${label}`, sceneLoaded('Splash', 0), mark, 20000);
      let consentSeen = false;
      const watch = setInterval(() => {
        page.evaluate((q) => window.pocketClinic && window.pocketClinic.findObject(q), targets.consentYes)
          .then((at) => { if (at) consentSeen = true; })
          .catch(() => {});
      }, 200);
      try {
        await step(`main-menu-${label}`, sceneLoaded('MainMenu', 1), mark, 30000);
      } finally {
        clearInterval(watch);
      }
      if (consentSeen) throw new Error(`the consent panel was shown again (${label})`);
    };
    from = log.mark();
    await page.reload();
    await reachesMenuUntouched('reload');
    const stored = await page.evaluate(() => localStorage.getItem('pocket-clinic.settings'));
    if (!stored || !stored.includes('TermsShown')) throw new Error('the settings in local storage lack TermsShown');
    summary.secondFirstFrameMs = Number(log.find(/first frame drawn at ([\d.]+) ms/, from).match[1]);

    // Offline: the service worker's copy starts the game, and it plays.
    await waitUntil('the service worker did not take the page',
                    () => page.evaluate(() => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)),
                    15000);
    await context.setOffline(true);
    await page.reload();
    await reachesMenuUntouched('offline');
    if (await closeAdIfShown(page)) summary.adsClosed = (summary.adsClosed || 0) + 1;
    from = log.mark();
    await tap(page, 'play');
    await step('patient-selection-offline', sceneLoaded('PatientSelection', 2), from, 20000);
    await context.setOffline(false);
    console.log('ok: offline reload plays');

    // The tab closed, a new one opened: the progress is still there.
    await page.close();
    page = await context.newPage();
    page.on('pageerror', (err) => errors.push(String(err)));
    log.attach(page);
    await page.goto(`${url}privacy.html`);
    await page.goto(gameUrl);
    await reachesMenuUntouched('new-tab');

    // The back key opens the exit dialog; "yes" ends the game: the page says so, and its button
    // starts the game again (with the settings kept).
    const quit = async (label) => {
      if (await closeAdIfShown(page)) summary.adsClosed = (summary.adsClosed || 0) + 1;
      const mark = log.mark();
      await page.keyboard.press('Escape');
      await tap(page, 'exitYes');
      await log.waitFor(/Quit: the settings are saved and the game ends/, { from: mark, timeoutMs: 10000 });
      await page.waitForSelector('#ended:not([hidden])', { timeout: 5000 });
      await screenshot(label);
    };
    await quit('ended');
    from = log.mark();
    await page.tap('#play-again');
    await step('splash-after-quit', sceneLoaded('Splash', 0), from, 20000);
    await step('main-menu-after-quit', sceneLoaded('MainMenu', 1), from, 30000);
    // Quit again (after touches, which add the back key's history entries): one press of back
    // leaves for the page before.
    await quit('ended-again');
    await page.waitForTimeout(300);
    await page.goBack({ waitUntil: 'commit', timeout: 5000 }).catch(() => null);
    if (!page.url().endsWith('/privacy.html')) throw new Error(`one back after the quit left for ${page.url()}, not the page before`);
    console.log('ok: one back press after the quit leaves the game');
    await context.close();

    summary.heapPeak = heapPeak;
    summary.heapLeastFree = leastFree;
    if (heapPeak.memory !== heapGoal) throw new Error(`the wasm memory is ${heapPeak.memory} bytes, not ${heapGoal}`);

    // Safe-area insets forced (a notch and a home indicator): the top-anchored privacy control
    // and the bottom-anchored "more games" move clear of them by as much, and still take taps.
    {
      const inset = await phone(browser, 390, 844, 3);
      const p = await inset.newPage();
      p.on('pageerror', (err) => errors.push(String(err)));
      const l = new ConsoleLog(p, { echo: false });
      const session = await inset.newCDPSession(p);
      await session.send('Emulation.setSafeAreaInsetsOverride', { insets });
      await p.goto(gameUrl);
      await l.waitFor(sceneLoaded('Splash', 0), { timeoutMs: 20000 });
      await tapObject(p, targets.consentYes);
      await l.waitFor(sceneLoaded('MainMenu', 1), { timeoutMs: 30000 });
      const privacy = await waitForObject(p, targets.privacy);
      const more = await waitForObject(p, targets.moreGames);
      summary.safeArea = { insets, plain, forced: { privacy, more } };
      const down = privacy.y - plain.privacy.y, up = plain.more.y - more.y;
      if (Math.abs(down - insets.top) > 1 || Math.abs(up - insets.bottom) > 1) {
        throw new Error(`with insets ${JSON.stringify(insets)} the privacy control moved down ${down.toFixed(1)} px` +
                        ` and "more games" up ${up.toFixed(1)} px`);
      }
      await screenshot('safe-area', p);
      await tapObject(p, targets.privacy);
      await waitForObject(p, targets.termsClose, { timeoutMs: 5000 });
      // The terms panel links to the privacy text the game ships, opened in a tab of its own.
      const opened = inset.waitForEvent('page', { timeout: 10000 });
      await tapObject(p, targets.privacyText);
      const privacyPage = await opened;
      await privacyPage.waitForLoadState();
      if (!privacyPage.url().endsWith('/privacy.html') || !/analytics/i.test(await privacyPage.innerText('body'))) {
        throw new Error(`the privacy link opened ${privacyPage.url()}`);
      }
      await screenshot('privacy-text', privacyPage);
      console.log('ok: the terms panel opens the shipped privacy text');
      console.log(`ok: insets ${insets.top}/${insets.bottom} px move the top control down ${down.toFixed(1)} px` +
                  ` and the bottom one up ${up.toFixed(1)} px`);
      await inset.close();
    }

    // Drawing only what changed, at a phone's 3 device pixels per CSS pixel: a still screen (the
    // consent panel) stops the frame loop while the game's time goes on, a tap brings the frames
    // back, and on animated screens what the partial paints left on the canvas is what painting
    // the frame whole gives.
    {
      const sharp = await phone(browser, 390, 844, 3);
      const p = await sharp.newPage();
      p.on('pageerror', (err) => errors.push(String(err)));
      const l = new ConsoleLog(p, { echo: false });
      await p.goto(gameUrl);
      await l.waitFor(sceneLoaded('Splash', 0), { timeoutMs: 20000 });
      await waitForObject(p, targets.consentYes);
      summary.repaint = { still: await checkStillLoop(p), scenes: {} };
      const woke = await p.evaluate(() => window.pocketClinic.loop());
      await tapObject(p, targets.consentYes);
      await p.waitForTimeout(300);
      const awake = await p.evaluate(() => window.pocketClinic.loop());
      if (!(awake.frames > woke.frames + 3)) throw new Error(`a tap on the still screen brought ${awake.frames - woke.frames} frames in 0.3 s`);
      await l.waitFor(sceneLoaded('MainMenu', 1), { timeoutMs: 30000 });
      await waitForObject(p, targets.play);
      await p.waitForTimeout(1500);
      summary.repaint.scenes.mainMenu = await checkRepaint(p, 'the main menu');
      await tapObject(p, targets.play);
      await l.waitFor(sceneLoaded('PatientSelection', 2), { timeoutMs: 20000 });
      await waitForObject(p, targets.patient);
      await p.waitForTimeout(1000);
      summary.repaint.scenes.patientSelection = await checkRepaint(p, 'the patient selection');
      await tapObject(p, targets.patient);
      await l.waitFor(sceneLoaded('GamePlayReceptionAndEmergency', 4), { timeoutMs: 60000 });
      await p.waitForTimeout(1500);
      summary.repaint.scenes.ward = await checkRepaint(p, 'the ward');
      await screenshot('repaint-ward', p);
      await sharp.close();
    }

    // Without ?log=all the console shows no game log line, only warnings and errors.
    {
      const quiet = await phone(browser, 390, 844);
      const p = await quiet.newPage();
      const l = new ConsoleLog(p, { echo: false });
      await p.goto(url);
      await l.waitFor(/first frame drawn at/, { timeoutMs: 20000 });
      await p.waitForTimeout(1500);
      if (l.find(/Scene loaded: /)) throw new Error('the console shows the game log without ?log=all');
      await quiet.close();
      console.log('ok: without ?log=all the console shows no game log line');
    }

    // Sideways on a phone: the page asks to be turned upright.
    {
      const sideways = await phone(browser, 844, 390);
      const p = await sideways.newPage();
      await p.goto(url);
      const turn = await p.evaluate(() => {
        const el = document.getElementById('turn-phone');
        const r = el.getBoundingClientRect();
        return { display: getComputedStyle(el).display, text: el.innerText.trim(), width: r.width, height: r.height };
      });
      summary.landscape = turn;
      if (turn.display === 'none' || turn.width < 844 || turn.height < 390 || !/Turn your phone/.test(turn.text)) {
        throw new Error(`a phone held sideways is not asked to turn: ${JSON.stringify(turn)}`);
      }
      await screenshot('landscape', p);
      await sideways.close();
      console.log('ok: sideways, the page asks to turn the phone');
    }

    // A 360 px wide phone: the smallest text on the main menu and the patient selection.
    {
      const narrow = await phone(browser, 360, 800);
      const p = await narrow.newPage();
      p.on('pageerror', (err) => errors.push(String(err)));
      const l = new ConsoleLog(p, { echo: false });
      await p.goto(gameUrl);
      await l.waitFor(sceneLoaded('Splash', 0), { timeoutMs: 20000 });
      await waitForObject(p, targets.consentYes);
      const sizes = { splash: await smallestText(p) };
      await tapObject(p, targets.consentYes);
      await l.waitFor(sceneLoaded('MainMenu', 1), { timeoutMs: 30000 });
      await waitForObject(p, targets.play);
      sizes.mainMenu = await smallestText(p);
      await screenshot('narrow-main-menu', p);
      await tapObject(p, targets.play);
      await l.waitFor(sceneLoaded('PatientSelection', 2), { timeoutMs: 20000 });
      await waitForObject(p, targets.patient);
      sizes.patientSelection = await smallestText(p);
      await screenshot('narrow-patient-selection', p);
      summary.smallestTextAt360 = sizes;
      for (const [scene, run] of Object.entries(sizes)) {
        console.log(`smallest text at 360x800 on ${scene}: ${run.cssSize.toFixed(1)} CSS px ("${run.text}")`);
        if (run.cssSize < legibleCssPx - 0.01) {
          throw new Error(`"${run.text}" on ${scene} is ${run.cssSize.toFixed(1)} CSS px on a 360 px wide phone`);
        }
      }
      await narrow.close();
    }
    if (errors.length) throw new Error(`errors on the page:\n${errors.join('\n')}`);
  } finally {
    summary.errors = errors;
    fs.writeFileSync(path.join(artifacts, 'summary.json'), JSON.stringify(summary, null, 2) + '\n');
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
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
