// The demo mode in headless Chromium (`?demo` in the address): the bot plays on a store of its
// own, past the terms panel to the main menu, with its finger drawn; the first tap hands the
// player's own game over at the main menu, and the page's storage holds none of the demo's keys
// (its consent). A screenshot of each goes to build/artifacts/web-demo/.
import fs from 'node:fs';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { ConsoleLog, chromiumArgs, findChromium, root, sceneLoaded, serve, waitForObject } from './harness.mjs';

const webDir = path.join(root, 'build/web');
const artifacts = path.join(root, 'build/artifacts/web-demo');

async function main() {
  fs.rmSync(artifacts, { recursive: true, force: true });
  fs.mkdirSync(artifacts, { recursive: true });
  const server = await serve(webDir);
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                               isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const log = new ConsoleLog(page, { echo: false });
    await page.goto(`${server.url}?demo&log=all`);
    // The demo's game answers the terms panel and reaches the main menu's play control by itself.
    await waitForObject(page, '@MainMenuHandler.play', { timeoutMs: 60000 });
    await page.screenshot({ path: path.join(artifacts, 'demo.png') });
    if (log.find(sceneLoaded('MainMenu', 1))) throw new Error("the player's game started before any tap");
    console.log('ok: the demo reached the main menu by itself');
    await page.touchscreen.tap(20, 400);
    await log.waitFor(sceneLoaded('MainMenu', 1), { timeoutMs: 30000 });
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(artifacts, 'player.png') });
    const stored = await page.evaluate(() => JSON.stringify(Object.assign({}, window.localStorage)));
    if (stored.includes('userConsent')) throw new Error(`the demo's consent reached the page's storage: ${stored}`);
    console.log("ok: the tap handed over the player's game at the main menu; storage without the demo's keys");
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`demo_test: ${e.message}`);
  process.exit(1);
});
