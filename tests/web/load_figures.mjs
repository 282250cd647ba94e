// Measures the page's loading in headless Chromium under DevTools network throttling: time to
// the game's first frame and the bytes that went over the wire before it, per profile, with the
// browser's cache off. A measuring script (not part of `make test`); it prints figures.
//   node tests/web/load_figures.mjs [--dir DIR] [--plain] [--runs N]
//   --dir DIR  the browser build to serve (default build/web)
//   --plain    serve it uncompressed (python3 -m http.server), as `make web` did before
//   --runs N   loads per profile (default 3); the median is printed
import { spawn } from 'node:child_process';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { ConsoleLog, chromiumArgs, findChromium, root, serve } from './harness.mjs';

// DevTools' presets: latency in ms, throughput in bytes per second.
const profiles = {
  'fast-3G': { latency: 562.5, downloadThroughput: (1.44e6) / 8, uploadThroughput: (675e3) / 8 },
  '4G': { latency: 165, downloadThroughput: (8.1e6) / 8, uploadThroughput: (1.35e6) / 8 },
};

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

function servePlain(dir) {
  return new Promise((resolve, reject) => {
    const port = 20000 + Math.floor(Math.random() * 20000);
    const child = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port), '-d', dir],
                        { stdio: ['ignore', 'pipe', 'pipe'] });
    child.stdout.on('data', () => resolve({ url: `http://127.0.0.1:${port}/`, close: () => child.kill() }));
    child.on('exit', (code) => reject(new Error(`http.server exited (${code})`)));
  });
}

async function loadOnce(browser, url, conditions) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const log = new ConsoleLog(page, { echo: false });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, ...conditions });
  const bytes = { wire: 0, body: 0 };
  const sizes = new Map();
  cdp.on('Network.dataReceived', (e) => { sizes.set(e.requestId, (sizes.get(e.requestId) || 0) + e.dataLength); });
  cdp.on('Network.loadingFinished', (e) => {
    bytes.wire += e.encodedDataLength;
    bytes.body += sizes.get(e.requestId) || 0;
  });
  await page.goto(url);
  const first = await log.waitFor(/first frame drawn at ([\d.]+) ms/, { timeoutMs: 120000 });
  const result = { firstFrameMs: Number(first.match[1]), ...bytes };
  await context.close();
  return result;
}

async function main() {
  const dir = path.resolve(option('--dir', path.join(root, 'build/web')));
  const plain = process.argv.includes('--plain');
  const runs = Number(option('--runs', '3'));
  const server = plain ? await servePlain(dir) : await serve(dir);
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs });
  try {
    console.log(`${path.relative(root, dir) || dir}, served ${plain ? 'uncompressed (python3 -m http.server)' : 'compressed (tools/web/serve.py)'}`);
    for (const [name, conditions] of Object.entries(profiles)) {
      const results = [];
      for (let i = 0; i < runs; ++i) results.push(await loadOnce(browser, server.url, conditions));
      results.sort((a, b) => a.firstFrameMs - b.firstFrameMs);
      const median = results[Math.floor(results.length / 2)];
      console.log(`  ${name.padEnd(8)} first frame ${(median.firstFrameMs / 1000).toFixed(2)} s (median of ${runs}:` +
                  ` ${results.map((r) => (r.firstFrameMs / 1000).toFixed(2)).join(', ')}),` +
                  ` ${median.wire} bytes over the wire for ${median.body} bytes of files`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((err) => {
  console.error(`load_figures FAILED: ${err.message}`);
  process.exit(1);
});
