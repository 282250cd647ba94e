// What the browser scripts share: the compressed server of `make web` (tools/web/serve.py),
// finding Chromium, the page's console as game log lines, and taps on shown controls.
import { execFileSync, spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Serves dir the way `make web` does; resolves to { url, close() }.
export function serve(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'tools/web/serve.py'), dir, '--port', '0'],
                        { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/on (http:\/\/[\d.]+:\d+\/)/);
      if (m) resolve({ url: m[1], close: () => child.kill() });
    });
    child.stderr.on('data', () => {});
    child.on('exit', (code) => reject(new Error(`tools/web/serve.py exited (${code}): ${out}`)));
  });
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('Chromium not found on PATH (apt-get install -y chromium)');
}

export const chromiumArgs = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                             '--disable-sync', '--no-first-run'];

// The page's console, one game log line per message.
export class ConsoleLog {
  constructor(page, { echo = true } = {}) {
    this.lines = [];
    this.waiters = [];
    this.attach(page, echo);
  }
  attach(page, echo = true) {
    page.on('console', (msg) => {
      const text = msg.text();
      this.lines.push(text);
      if (echo) process.stdout.write(`  [page] ${text}\n`);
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

export const sceneLoaded = (name, index) => new RegExp(`Scene loaded: ${name} \\(#${index}\\)`);

export async function texts(page) {
  return page.evaluate(() => (window.pocketClinic ? window.pocketClinic.texts() : []));
}

// Where a shown control is (CSS px), waiting for it to appear (menus show their buttons after
// their tweens). query is in the headless driver's notation (@Type.method for the control that calls it).
export async function waitForObject(page, query, { timeoutMs = 20000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const at = await page.evaluate((s) => (window.pocketClinic ? window.pocketClinic.findObject(s) : null), query);
    if (at) return at;
    if (Date.now() > deadline) {
      throw new Error(`${query} was not shown within ${timeoutMs} ms; texts on screen: ${(await texts(page)).join(' | ')}`);
    }
    await page.waitForTimeout(100);
  }
}

export async function tapObject(page, query, options) {
  const at = await waitForObject(page, query, options);
  console.log(`tap ${query} at ${at.x.toFixed(1)}, ${at.y.toFixed(1)} CSS px`);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

// The smallest text of the last frame in CSS px, with its words.
export async function smallestText(page) {
  return page.evaluate(() => {
    const runs = window.pocketClinic.textRuns().filter((t) => t.text.trim() !== '');
    runs.sort((a, b) => a.cssSize - b.cssSize);
    return runs.length ? runs[0] : null;
  });
}
