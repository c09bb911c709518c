// make web-test: plays the browser build in headless Chromium as a phone would.
//
// Serves the page folder on 127.0.0.1, opens it in a 540 x 960 touch viewport and
// checks, from the page's console and the state it exposes (Module.tpState(): the
// settings, the match, and where a finger would go now), that the game shows its
// screens, takes taps and touch drags, keeps its progress across a reload and says
// when it cannot store it. The screenshots stay in the shots folder for a person.
//
// usage: node web/test.mjs PAGE_DIR SHOTS_DIR NODE_MODULES_DIR
// Ends with "N passed, N failed" and a non-zero exit when anything failed.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const [pageDir, shotsDir, modulesDir] = process.argv.slice(2);
if (!pageDir || !shotsDir || !modulesDir) {
  console.error('usage: node web/test.mjs PAGE_DIR SHOTS_DIR NODE_MODULES_DIR');
  process.exit(2);
}
const puppeteer = createRequire(path.join(path.resolve(modulesDir), 'x.js'))('puppeteer-core');
fs.mkdirSync(shotsDir, { recursive: true });

// Real time is what a browser runs on; every wait here is for a condition, bounded.
const LOAD_MS = 60000;
const STEP_MS = 20000;
const COST_MS = 12000;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json' };

function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(root, path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, ''));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const results = [];
function report(ok, name, detail) {
  results.push(ok);
  console.log(`${ok ? 'ok' : 'FAIL'} - ${name}${detail ? ': ' + detail : ''}`);
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function state(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module.tpState && Module.calledRun)
    ? Module.tpState() : null);
}

// Polls the page's state until `pred` holds; the last state, or null on time-out.
async function waitState(page, pred, ms = STEP_MS) {
  const end = Date.now() + ms;
  let s = null;
  while (Date.now() < end) {
    s = await state(page).catch(() => null);
    if (s && pred(s)) return s;
    await pause(100);
  }
  return null;
}

// A page with the console lines kept: every line, and the errors the page threw.
async function openPage(context, url, { beforeLoad } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 960, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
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

const shot = (page, name) => page.screenshot({ path: path.join(shotsDir, name) });
const localTroops = (s, lane) => (s.match.lanes && s.match.lanes[lane] ? s.match.lanes[lane].local.length : 0);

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

const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true, args });

try {
  // 1. A first visit: an empty IndexedDB, the first level.
  {
    const { page, log } = await openPage(browser.defaultBrowserContext(), `${base}?seed=1`);
    const s = await waitState(page, (s) => s.match && s.match.state, LOAD_MS);
    await shot(page, '01-first-visit.png');
    report(!!s && log.errors.length === 0, 'a first visit starts the game',
      s ? `state ${s.match.state}, level ${s.match.levelIndex + 1}` : 'no game state');
    await page.close();
  }

  // 2-5. In one profile: the home screen of a later level, Play, a drag, a reload.
  {
    const { page, log } = await openPage(browser.defaultBrowserContext(), `${base}?seed=3&level=3`);
    let s = await waitState(page, (s) => s.touch && s.touch.PlayButton, LOAD_MS);
    await shot(page, '02-home.png');
    report(!!s, 'the home screen shows its Play button', s ? `level ${s.match.levelIndex + 1}` : 'no Play button');

    if (s) {
      await page.touchscreen.tap(s.touch.PlayButton[0], s.touch.PlayButton[1]);
      s = await waitState(page, (s) => s.match.state === 'RUNNING');
      await shot(page, '03-match.png');
      report(!!s, 'a tap on Play starts the match', s ? '' : 'still not running');
    }

    if (s) {
      s = await waitState(page, (s) => s.match.state === 'RUNNING' && s.touch.drags.length > 0);
      if (s) {
        const before = localTroops(s, 0);
        await drag(page, s.touch.drags[0].from, s.touch.drags[0].to);
        s = await waitState(page, (t) => localTroops(t, 0) > before, 5000);
        await shot(page, '04-deployed.png');
        report(!!s, 'a touch drag of a charged troop onto a lane deploys it',
          s ? `${localTroops(s, 0)} troop(s) on the lane` : 'no troop arrived');
      } else {
        report(false, 'a touch drag of a charged troop onto a lane deploys it', 'no charged troop');
      }
    }

    await page.goto(base);  // no flags: what the page loads is what IndexedDB kept
    s = await waitState(page, (s) => s.match && s.match.state, LOAD_MS);
    await waitState(page, (s) => s.touch && s.touch.PlayButton, 5000);
    await shot(page, '05-after-reload.png');
    report(!!s && s.settings.CurrentLevel === 2, 'a reload keeps the saved level',
      s ? `CurrentLevel ${s.settings.CurrentLevel}` : 'no game state');
    report(log.errors.length === 0, 'the page threw nothing', log.errors.join('; '));
    await page.close();
  }

  // 6. Our own work per frame in a three-lane match, played by the autopilot.
  {
    const context = await browser.createBrowserContext();
    const { page, log } = await openPage(context, `${base}?seed=5&level=13&autoplay`);
    const s = await waitState(page, (s) => s.match.state === 'RUNNING' && s.match.lanes.length === 3, LOAD_MS);
    const from = log.lines.length;
    await pause(COST_MS);
    await shot(page, '06-three-lanes.png');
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
    const { page, log } = await openPage(context, `${base}?seed=1&level=2`, {
      beforeLoad: () => { indexedDB.open = () => { throw new Error('blocked by the test'); }; },
    });
    const s = await waitState(page, (s) => s.match && s.match.state, LOAD_MS);
    await pause(1000);  // a durable write (the level) has had its chance to fail again
    await shot(page, '07-no-storage.png');
    const notice = await page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
    const said = log.lines.filter((l) => /^tidepush: .*IndexedDB/.test(l)).length;
    report(!!s && notice.length > 0 && said === 1, 'a failure to store is said once and the game plays on',
      `${said} console line(s); notice "${notice.slice(0, 60)}"`);
    await context.close();
  }
} catch (e) {
  report(false, 'the test ran to its end', e.stack || String(e));
} finally {
  await browser.close();
  server.close();
}

const passed = results.filter(Boolean).length;
console.log(`screenshots: ${shotsDir}`);
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(results.length - passed === 0 ? 0 : 1);
