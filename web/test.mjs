// make web-test: plays the browser build in headless Chromium as a phone would.
//
// Serves the page folder on 127.0.0.1 and opens it as a phone (390 x 844 CSS pixels,
// device pixel ratio 3, touch, a phone's user agent). From the page's console and
// the state it exposes (Module.tpState(): the settings, the match, and where a
// finger would go now) it checks that the title card starts the game at a tap, that
// the game shows its screens, takes taps and touch drags, vibrates, pauses when the
// page is hidden, keeps its progress across a reload and says when it cannot store
// it; that the service worker takes the page over and, with the server gone, the
// page opens and plays again; that its pictures match the desktop's headless ones
// of the same seed and moment (pairs side by side in the shots folder); and that
// Lighthouse's mobile audit scores it high enough (report in the page folder).
//
// usage: node web/test.mjs PAGE_DIR SHOTS_DIR NODE_MODULES_DIR DESKTOP_BINARY
// Ends with "N passed, N failed" and a non-zero exit when anything failed.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

const [pageDir, shotsDir, modulesDir, desktopBin] = process.argv.slice(2);
if (!pageDir || !shotsDir || !modulesDir || !desktopBin) {
  console.error('usage: node web/test.mjs PAGE_DIR SHOTS_DIR NODE_MODULES_DIR DESKTOP_BINARY');
  process.exit(2);
}
const puppeteer = createRequire(path.join(path.resolve(modulesDir), 'x.js'))('puppeteer-core');
fs.mkdirSync(shotsDir, { recursive: true });

// Real time is what a browser runs on; every wait here is for a condition, bounded.
const LOAD_MS = 60000;
const STEP_MS = 20000;
const COST_MS = 12000;

// The phone: an iPhone-sized screen with Android Chrome's agent (it has vibration).
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const PHONE_UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/137.0.0.0 Mobile Safari/537.36';

// What the patterns of the light, medium, heavy and success pulses are (the game's
// VibrationHaptics table); a pattern asked for must be one of them.
const PULSE_PATTERNS = ['12', '25', '45', '20,70,35'];

// Lighthouse's mobile preset must score at least these.
const LIGHTHOUSE_MIN = { performance: 0.9, accessibility: 0.9, 'best-practices': 0.95 };

// Parity with the desktop: both pictures are compared at the phone's CSS size; the
// mean difference of a channel (0..255) and the share of pixels that differ by more
// than a quarter of the range must stay under these. A screen that loses a picture
// (a black wheel, a flat tile, an empty box for a star) goes well over both.
// The advertisement strip along the bottom is the page's own (the desktop's headless
// pictures have no advertisements), so the rows under its top are left out.
const PARITY_MEAN = 10;
const PARITY_FAR_SHARE = 0.05;
const PARITY_BANNER_CSS = 44;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json' };

// The page folder over HTTP on 127.0.0.1; `stop` ends it and every open connection,
// `start` opens it again on the same port (the same origin). `newBuild` makes it serve
// a service worker that differs from the built one, as a later build's would.
function makeServer(dir) {
  const root = path.resolve(dir);
  let swSuffix = '';
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname);
    const file = path.join(root, path.normalize(name).replace(/^([/\\])+/, ''));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    if (swSuffix && name === '/sw.js') {
      res.end(fs.readFileSync(file, 'utf8') + swSuffix);
      return;
    }
    fs.createReadStream(file).pipe(res);
  });
  let port = 0;
  return {
    newBuild: (tag) => { swSuffix = `\n// build ${tag}\n`; },
    get port() { return port; },
    start: () => new Promise((resolve) => server.listen(port, '127.0.0.1', () => { port = server.address().port; resolve(); })),
    stop: () => new Promise((resolve) => { server.close(() => resolve()); server.closeAllConnections(); }),
  };
}

const results = [];
function report(ok, name, detail) {
  results.push(ok);
  console.log(`${ok ? 'ok' : 'FAIL'} - ${name}${detail ? ': ' + detail : ''}`);
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function state(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module.tpState && Module.tpStarted && Module.tpStarted())
    ? Module.tpState() : null);
}

// Polls the page's state until `pred` holds; the last state, or null on time-out.
async function waitState(page, pred, ms = STEP_MS) {
  const end = Date.now() + ms;
  let s = null;
  while (Date.now() < end) {
    s = await state(page).catch(() => null);
    if (s && s.match && pred(s)) return s;
    await pause(100);
  }
  return null;
}

// A page with the console lines kept: every line, and the errors the page threw.
async function openPage(context, url, { beforeLoad } = {}) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  await page.setUserAgent(PHONE_UA);
  const log = { lines: [], errors: [] };
  page.on('console', (m) => {
    log.lines.push(m.text());
    if (m.type() === 'error') console.log(`  console: ${m.text()}`);
  });
  page.on('pageerror', (e) => { log.errors.push(e.message); console.log(`  page error: ${e.message}`); });
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(url);
  return { page, log };
}

// The title card says "Tap to play" once the game can start; a tap in its middle
// starts it. True when the game then runs.
async function tapToStart(page) {
  await page.waitForSelector('#splash.ready', { timeout: LOAD_MS }).catch(() => null);
  await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
  return page.waitForFunction(() => Module.tpStarted && Module.tpStarted(), { timeout: STEP_MS })
    .then(() => true, () => false);
}

const shot = (page, name) => page.screenshot({ path: path.join(shotsDir, name) });
const localTroops = (s, lane) => (s.match.lanes && s.match.lanes[lane] ? s.match.lanes[lane].local.length : 0);
const tap = (page, at) => page.touchscreen.tap(at[0], at[1]);

// A finger's drag: press, a few moves a frame or two apart, release.
async function drag(page, from, to) {
  const steps = 12;
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; ++i) {
    await pause(30);
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps);
  }
  await pause(30);
  await page.touchscreen.touchEnd();
}

// From the home screen (or a match that started by itself): Play, then a troop
// dragged onto a lane; true when it arrived.
async function playByTouch(page) {
  const s = await waitState(page, (t) => t.match.state === 'RUNNING' || t.touch.PlayButton, LOAD_MS);
  if (!s) return false;
  if (s.match.state !== 'RUNNING') await tap(page, s.touch.PlayButton);
  return deployByTouch(page);
}

// Waits for a charged troop and drags it onto the first lane; true when it arrived.
async function deployByTouch(page) {
  let s = await waitState(page, (t) => t.match.state === 'RUNNING' && t.touch.drags.length > 0);
  if (!s) return false;
  const before = localTroops(s, 0);
  await drag(page, s.touch.drags[0].from, s.touch.drags[0].to);
  s = await waitState(page, (t) => localTroops(t, 0) > before, 5000);
  return !!s;
}

// The desktop's headless picture of the same seed, level and game second, at the
// phone's real pixels.
function desktopPicture(name, { seed, level, seconds }) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'tidepush-parity-'));
  const file = path.join(shotsDir, `${name}-desktop.png`);
  const args = ['--headless', '--data-dir', data, '--seed', String(seed), '--size',
    `${PHONE.width * PHONE.deviceScaleFactor}x${PHONE.height * PHONE.deviceScaleFactor}`,
    '--seconds', String(seconds), '--screenshot', file];
  if (level) args.push('--level', String(level));
  try {
    execFileSync(desktopBin, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
  return file;
}

// Compares two PNG files in the page (a canvas at the phone's CSS size) and writes
// them side by side; the mean channel difference and the share of far pixels.
async function compare(page, fileA, fileB, sideBySide) {
  const a = fs.readFileSync(fileA).toString('base64');
  const b = fs.readFileSync(fileB).toString('base64');
  const out = await page.evaluate(async (a, b, w, h, rows) => {
    const load = (data) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = 'data:image/png;base64,' + data;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let sum = 0, far = 0;
    for (let i = 0; i < w * rows * 4; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(pa[i + k] - pb[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) ++far;
    }
    const both = document.createElement('canvas');
    both.width = w * 2 + 12; both.height = h;
    const g = both.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, both.width, h);
    g.drawImage(ia, 0, 0, w, h);
    g.drawImage(ib, w + 12, 0, w, h);
    return { mean: sum / (w * rows * 3), farShare: far / (w * rows), png: both.toDataURL('image/png').split(',')[1] };
  }, a, b, PHONE.width, PHONE.height, PHONE.height - PARITY_BANNER_CSS);
  fs.writeFileSync(sideBySide, Buffer.from(out.png, 'base64'));
  return out;
}

// The page's picture once the game's clock has reached `seconds`, beside the
// desktop's of the same moment.
async function parity(page, name, setup) {
  const s = await waitState(page, (t) => t.gameSeconds >= setup.seconds, LOAD_MS);
  const pageFile = path.join(shotsDir, `${name}-page.png`);
  await shot(page, pageFile.slice(shotsDir.length + 1));
  const desk = desktopPicture(name, setup);
  const d = await compare(page, pageFile, desk, path.join(shotsDir, `parity-${name}.png`));
  report(!!s && d.mean < PARITY_MEAN && d.farShare < PARITY_FAR_SHARE,
    `the page's ${name} picture matches the desktop's`,
    `mean difference ${d.mean.toFixed(2)} (under ${PARITY_MEAN}), ${(100 * d.farShare).toFixed(2)}% far pixels ` +
    `(under ${100 * PARITY_FAR_SHARE}%), page at ${s ? s.gameSeconds.toFixed(2) : '?'} s`);
}

// Whether the service worker controls the page and has every file in its cache.
async function offlineReady(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
    let files = 0;
    for (const key of await caches.keys()) files += (await (await caches.open(key)).keys()).length;
    return { controlled: !!navigator.serviceWorker.controller, files };
  }).catch((e) => ({ controlled: false, files: 0, error: String(e) }));
}

const server = makeServer(pageDir);
await server.start();
const base = () => `http://127.0.0.1:${server.port}/index.html`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true, args });

try {
  // 0. Lighthouse, mobile preset (a mid-range phone on a slow network, simulated),
  // first, while the browser has nothing else on its hands.
  {
    const { default: lighthouse } = await import(pathToFileURL(path.join(modulesDir, 'lighthouse/core/index.js')).href);
    const port = new URL(browser.wsEndpoint()).port;
    const run = await lighthouse(base(), { port, output: ['html', 'json'], logLevel: 'error',
      onlyCategories: Object.keys(LIGHTHOUSE_MIN) });
    fs.writeFileSync(path.join(pageDir, 'lighthouse.html'), run.report[0]);
    fs.writeFileSync(path.join(pageDir, 'lighthouse.json'), run.report[1]);
    const scores = Object.fromEntries(Object.keys(LIGHTHOUSE_MIN).map((k) => [k, run.lhr.categories[k].score]));
    const low = Object.entries(scores).filter(([k, v]) => !(v >= LIGHTHOUSE_MIN[k]));
    const lost = [];
    for (const c of Object.values(run.lhr.categories))
      for (const ref of c.auditRefs) {
        const a = run.lhr.audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) lost.push(`${ref.id} ${a.displayValue || a.score}`);
      }
    report(low.length === 0, 'Lighthouse scores the page high enough (mobile)',
      Object.entries(scores).map(([k, v]) => `${k} ${Math.round(v * 100)}`).join(', ') +
      (lost.length ? `; short of full marks: ${lost.join(', ')}` : '') + `; report ${path.join(pageDir, 'lighthouse.html')}`);
  }

  // 1. A first visit: an empty IndexedDB, the first level, which starts by itself.
  {
    const { page, log } = await openPage(browser.defaultBrowserContext(), `${base()}?seed=1`);
    await page.waitForSelector('#splash.ready', { timeout: LOAD_MS }).catch(() => null);
    await shot(page, '00-title-card.png');
    const started = await tapToStart(page);
    const s = await waitState(page, (t) => !!t.match.state, LOAD_MS);
    await shot(page, '01-first-visit.png');
    report(started && !!s && log.errors.length === 0, 'a first visit starts the game at a tap on the title card',
      s ? `state ${s.match.state}, level ${s.match.levelIndex + 1}` : 'no game state');
    const sound = await page.evaluate(() => Module.tpSoundState());
    report(sound === 'running', 'the sound runs from the first tap', `audio ${sound}`);
    const sw = await offlineReady(page);
    report(sw.controlled && sw.files >= 7, 'the service worker controls the page and holds its files',
      `${sw.controlled ? 'in control' : 'not in control'}, ${sw.files} files cached${sw.error ? ', ' + sw.error : ''}`);
    await parity(page, 'first-level', { seed: 1, seconds: 5 });
    await page.close();
  }

  // 2-5. In one profile: the home screen of a later level, the haptics switch, Play,
  // a drag that vibrates, the page hidden, a reload.
  {
    const { page, log } = await openPage(browser.defaultBrowserContext(), `${base()}?seed=3&level=3`, {
      beforeLoad: () => {
        window.tpVibrations = [];
        navigator.vibrate = (p) => { window.tpVibrations.push([].concat(p).join(',')); return true; };
      },
    });
    await tapToStart(page);
    let s = await waitState(page, (t) => t.touch && t.touch.PlayButton, LOAD_MS);
    await shot(page, '02-home.png');
    report(!!s, 'the home screen shows its Play button', s ? `level ${s.match.levelIndex + 1}` : 'no Play button');
    await parity(page, 'home', { seed: 3, level: 3, seconds: 3 });

    // Haptics are off on a fresh install: on in the home screen's settings.
    if (s && s.touch.SettingsButton) {
      await tap(page, s.touch.SettingsButton);
      s = await waitState(page, (t) => t.touch.HapticToggle, 5000);
      if (s) {
        await tap(page, s.touch.HapticToggle);
        s = await waitState(page, (t) => t.settings.isHapticOn === 0, 5000);
        await shot(page, '03-settings.png');
      }
      report(!!s, 'a tap on the haptics switch turns vibration on', s ? '' : 'isHapticOn still not 0');
      const close = s && (await waitState(page, (t) => t.touch.SettingsClose, 3000));
      if (close) await tap(page, close.touch.SettingsClose);
      s = await waitState(page, (t) => t.touch.PlayButton, 5000);
    }

    if (s) {
      await tap(page, s.touch.PlayButton);
      s = await waitState(page, (t) => t.match.state === 'RUNNING');
      await shot(page, '04-match.png');
      report(!!s, 'a tap on Play starts the match', s ? '' : 'still not running');
    }
    if (s) {
      const deployed = await deployByTouch(page);
      await shot(page, '05-deployed.png');
      report(deployed, 'a touch drag of a charged troop onto a lane deploys it');
      await pause(1500);
      const asked = await page.evaluate(() => window.tpVibrations);
      const known = asked.filter((p) => PULSE_PATTERNS.includes(p));
      report(asked.length > 0 && known.length === asked.length, 'the game vibrates in its pulse patterns',
        `${asked.length} pattern(s) asked: ${[...new Set(asked)].join(' | ') || 'none'}`);

      // Another app comes to the front: the page is hidden, the game pauses.
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      s = await waitState(page, (t) => t.paused, 3000);
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { value: false, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await pause(300);
      await shot(page, '06-paused.png');
      report(!!s, 'hiding the page pauses the match', s ? '' : 'not paused');
      const resume = await waitState(page, (t) => t.touch.Resume, 3000);
      if (resume) await tap(page, resume.touch.Resume);
    }

    await page.goto(base());  // no flags: what the page loads is what IndexedDB kept
    await tapToStart(page);
    s = await waitState(page, (t) => !!t.match.state, LOAD_MS);
    await waitState(page, (t) => t.touch && t.touch.PlayButton, 5000);
    await shot(page, '07-after-reload.png');
    report(!!s && s.settings.CurrentLevel === 2, 'a reload keeps the saved level',
      s ? `CurrentLevel ${s.settings.CurrentLevel}` : 'no game state');
    report(log.errors.length === 0, 'the page threw nothing', log.errors.join('; '));
    await page.close();
  }

  // 6. Our own work per frame in a three-lane match, played by the autopilot.
  {
    const context = await browser.createBrowserContext();
    const { page, log } = await openPage(context, `${base()}?seed=5&level=13&autoplay`);
    const s = await waitState(page, (t) => t.match.state === 'RUNNING' && t.match.lanes.length === 3, LOAD_MS);
    const from = log.lines.length;
    await pause(COST_MS);
    await shot(page, '08-three-lanes.png');
    const costs = log.lines.slice(from).map((l) => /frame cost ([\d.]+) ms average, ([\d.]+) ms max over (\d+)/.exec(l))
      .filter(Boolean).map((m) => ({ avg: +m[1], max: +m[2], frames: +m[3] }));
    const frames = costs.reduce((n, c) => n + c.frames, 0);
    const avg = frames ? costs.reduce((t, c) => t + c.avg * c.frames, 0) / frames : NaN;
    report(!!s && frames > 0, 'a three-lane match runs and logs its frame cost',
      frames ? `${avg.toFixed(2)} ms average over ${frames} frames (max ${Math.max(...costs.map((c) => c.max))} ms)` : 'no cost lines');
    await context.close();
  }

  // 7. No IndexedDB: the page says so once, on screen and in the console, and plays on.
  {
    const context = await browser.createBrowserContext();
    const { page, log } = await openPage(context, `${base()}?seed=1&level=2`, {
      beforeLoad: () => { indexedDB.open = () => { throw new Error('blocked by the test'); }; },
    });
    await tapToStart(page);
    const s = await waitState(page, (t) => !!t.match.state, LOAD_MS);
    await pause(1000);  // a durable write (the level) has had its chance to fail again
    await shot(page, '09-no-storage.png');
    const notice = await page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
    const said = log.lines.filter((l) => /^tidepush: .*IndexedDB/.test(l)).length;
    report(!!s && notice.length > 0 && said === 1, 'a failure to store is said once and the game plays on',
      `${said} console line(s); notice "${notice.slice(0, 60)}"`);
    await context.close();
  }

  // The three phone sizes: the frame fills the canvas's height, no bars.
  for (const size of [{ width: 390, height: 844 }, { width: 360, height: 800 }, { width: 412, height: 915 }]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ ...PHONE, ...size });
    await page.setUserAgent(PHONE_UA);
    await page.goto(`${base()}?seed=3&level=3`);
    await tapToStart(page);
    const s = await waitState(page, (t) => t.touch && t.touch.PlayButton, LOAD_MS);
    const name = `11-phone-${size.width}x${size.height}.png`;
    await shot(page, name);
    // Black bars would be black rows at the top and bottom of the canvas.
    const rows = await page.evaluate(async (data) => {
      const img = new Image();
      await new Promise((r) => { img.onload = r; img.src = 'data:image/png;base64,' + data; });
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const black = (y) => {
        const d = g.getImageData(0, y, img.width, 1).data;
        for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 24) return false;
        return true;
      };
      return { top: black(2), bottom: black(img.height - 3) };
    }, fs.readFileSync(path.join(shotsDir, name)).toString('base64'));
    report(!!s && !rows.top && !rows.bottom, `the frame fills a ${size.width} x ${size.height} phone`,
      `${rows.top ? 'a bar on top' : 'no bar on top'}, ${rows.bottom ? 'a bar below' : 'no bar below'}`);
    await context.close();
  }

  // A newer build: offered between matches, never during one, and taken at a tap.
  {
    const context = await browser.createBrowserContext();
    const first = await openPage(context, `${base()}?seed=4&level=2`);
    await tapToStart(first.page);
    await waitState(first.page, (t) => t.touch.PlayButton, LOAD_MS);
    const sw = await offlineReady(first.page);
    server.newBuild(2);
    const offered = await first.page.evaluate(async () => {
      await (await navigator.serviceWorker.getRegistration()).update();
      for (let i = 0; i < 100; ++i) {
        if (!document.getElementById('update').hidden) return true;
        await new Promise((r) => setTimeout(r, 100));
      }
      return false;
    });
    await shot(first.page, '12-update-offered.png');
    // Play: the offer goes away for the match.
    let s = await waitState(first.page, (t) => t.touch.PlayButton, 5000);
    if (s) await tap(first.page, s.touch.PlayButton);
    s = await waitState(first.page, (t) => t.match.state === 'RUNNING');
    await pause(1200);
    const hiddenInMatch = await first.page.$eval('#update', (e) => e.hidden);
    // A second tab at its home screen takes the offer; the match in the first goes on.
    const second = await openPage(context, `${base()}?seed=4&level=2`);
    await tapToStart(second.page);
    await waitState(second.page, (t) => t.touch.PlayButton, LOAD_MS);
    await second.page.waitForFunction(() => !document.getElementById('update').hidden, { timeout: STEP_MS }).catch(() => null);
    const button = await second.page.$('#update');
    const box = button ? await button.boundingBox() : null;
    let reloaded = false;
    if (box) {
      const navigation = second.page.waitForNavigation({ timeout: STEP_MS }).then(() => true, () => false);
      await second.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      reloaded = await navigation;
    }
    await pause(1000);
    const firstStill = await state(first.page);
    report(sw.controlled && offered && !!s && hiddenInMatch && reloaded && firstStill && firstStill.match.state === 'RUNNING',
      'a newer build is offered between matches and taken at a tap, never mid-match',
      `offered ${offered}, hidden in the match ${hiddenInMatch}, a tap reloaded ${reloaded}, ` +
      `the other tab's match ${firstStill ? firstStill.match.state : 'gone'}`);
    await context.close();
  }

  // 8. Offline: one visit that plays, the server gone, a reload that plays again.
  {
    const context = await browser.createBrowserContext();
    const { page, log } = await openPage(context, `${base()}?seed=2&level=2`);
    await tapToStart(page);
    const online = await playByTouch(page);
    const sw = await offlineReady(page);
    await server.stop();
    await page.setOfflineMode(true);
    let reloaded = false;
    try {
      await page.reload();
      reloaded = await tapToStart(page);
    } catch (e) {
      console.log(`  reload: ${e.message}`);
    }
    const played = reloaded && (await playByTouch(page));
    await shot(page, '10-offline.png');
    report(online && sw.controlled && played && log.errors.length === 0,
      'with the network gone the page opens again and plays',
      `first visit ${online ? 'played' : 'did not play'}, ${sw.files} files cached, offline ` +
      `${played ? 'played' : reloaded ? 'did not play' : 'did not open'}`);
    await context.close();
  }
} catch (e) {
  report(false, 'the test ran to its end', e.stack || String(e));
} finally {
  await browser.close();
  await server.stop().catch(() => {});
}

const passed = results.filter(Boolean).length;
console.log(`screenshots: ${shotsDir}`);
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(results.length - passed === 0 ? 0 : 1);
