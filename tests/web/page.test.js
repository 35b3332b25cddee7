// The browser build in Debian's headless chromium (software WebGL through SwiftShader): the
// page loads, the bot plays level 0 to completion, a screenshot shows the scene and the HUD, a
// touch and a key reach the game, and the save survives a reload. Prints the figures it saw.
//   node tests/web/page.test.js [SITE_DIR]
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { decode } = require('./png');

const site = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web/site'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
function check(ok, what, detail) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what + (detail !== undefined ? ': ' + detail : ''));
  if (!ok) failures.push(what);
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(page, fn, timeoutMs, arg) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const v = await page.evaluate(fn, arg).catch(() => undefined);
    if (v) return v;
    if (Date.now() > until) return undefined;
    await sleep(250);
  }
}
const outcome = (page) => page.evaluate(() => window.vortrel && window.vortrel.outcome());

// Not blank: many colours and light spread over the picture. The HUD: light text in the
// picture's top band, over a scene that is not light there itself.
function lookAt(png) {
  const { width, height, pixels } = decode(Buffer.from(png));
  const colours = new Set();
  let sum = 0, sum2 = 0, topLight = 0;
  const band = Math.floor(height * 0.15);
  for (let y = 0; y < height; y += 2) {
    for (let x = 0; x < width; x += 2) {
      const i = (y * width + x) * 4;
      const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
      const l = (r + g + b) / 3;
      sum += l;
      sum2 += l * l;
      if (y < band && r > 230 && g > 230 && b > 230) topLight++;
    }
  }
  const n = (width / 2) * (height / 2);
  const spread = Math.sqrt(Math.max(0, sum2 / n - (sum / n) ** 2));
  return { width, height, colours: colours.size, spread, topLight };
}

async function main() {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vortrel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,  // IndexedDB lives here, across the reload
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--window-size=1280,720', '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  const figures = {};
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log('page error: ' + e.message));
    await page.setViewport({ width: 1280, height: 720, hasTouch: true });

    await page.goto(base + '?level=0&vehicle=0&bot=1');
    const first = await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
    check(first !== undefined, 'the page draws its first frame');
    if (first === undefined) {
      console.log((await page.evaluate(() => window.vortrel && window.vortrel.log.join('\n'))) || '');
      return;
    }
    figures.firstFrameSeconds = +(first / 1000).toFixed(2);
    const start = await outcome(page);

    // Into the drive: the countdown is over and the bot is on its way.
    await sleep(9000);
    const a = await outcome(page), t0 = Date.now();
    await sleep(5000);
    const b = await outcome(page);
    figures.framesPerSecond = +((b.frames - a.frames) / ((Date.now() - t0) / 1000)).toFixed(1);
    figures.stepMs = +b.stepMs.toFixed(2);
    figures.drawMs = +b.drawMs.toFixed(2);

    const shot = lookAt(await page.screenshot({ type: 'png' }));
    await page.screenshot({ path: path.join(site, '..', 'driving.png') });
    check(shot.colours > 200 && shot.spread > 12, 'the screenshot is not blank', `${shot.colours} colours, spread ${shot.spread.toFixed(1)}`);
    check(b.clock && b.clock.length > 0 && shot.topLight > 30, 'the screenshot shows the HUD',
          `clock "${b.clock}", ${shot.topLight} light pixels in the top band`);

    const done = await waitFor(page, () => window.vortrel.outcome().over && window.vortrel.outcome(), 300000);
    check(done && done.outcome === 'complete', 'the bot completes level 0', done ? done.outcome + ' at ' + done.clock : 'timeout');
    if (!done) return;
    const synced = await waitFor(page, () => window.vortrel.saves > 0, 10000);
    check(synced, 'the save is copied to IndexedDB');
    await page.screenshot({ path: path.join(site, '..', 'complete.png') });

    // The same browser again: the coins and the opened level come back from IndexedDB.
    await page.goto(base + '?level=0&vehicle=0');
    const again = await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
    const after = await outcome(page);
    // What the level won must differ from a fresh save, or coming back proves nothing.
    const won = done.balance !== start.balance || done.openLevel !== start.openLevel;
    check(again && won && after.balance === done.balance && after.openLevel === done.openLevel, 'the save survives a reload',
          `fresh: balance ${start.balance}, open level ${start.openLevel}; after the level: ${done.balance}, ${done.openLevel}; ` +
          `after the reload: ${after.balance}, ${after.openLevel}`);

    check(!(await page.evaluate(() => !!window.vortrel.audio)), 'no sound before the first touch');
    await page.touchscreen.touchStart(640, 200);
    const touched = await waitFor(page, () => window.vortrel.outcome().input.touches > 0, 3000);
    check(touched, 'a touch reaches the game');
    await page.touchscreen.touchEnd();
    const audio = await waitFor(page, () => window.vortrel.audio && window.vortrel.outcome().audio, 5000);
    check(audio, 'the sound starts on the first touch');

    await page.keyboard.down('Space');
    const held = await waitFor(page, () => window.vortrel.outcome().input.space, 3000);
    await page.keyboard.up('Space');
    const let_go = await waitFor(page, () => !window.vortrel.outcome().input.space, 3000);
    check(held && let_go, 'a key press reaches the game');

    // A save damaged while the page was away (as a crash mid-write would leave it, had the store
    // not written whole), beside a backup holding the level's win: the next visit keeps the
    // damaged file aside and plays on the backup's values, not on a fresh save's.
    await page.evaluate(() => new Promise((resolve) => {
      Module.pauseMainLoop();
      Module._vortrel_save = function () {};  // gone without a last save
      FS.writeFile('/data/settings.json.bak', FS.readFile('/data/settings.json'));
      FS.writeFile('/data/settings.json', '{"damaged');
      FS.syncfs(false, resolve);
    }));
    await page.reload();
    await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
    const kept = await page.evaluate(() => FS.readdir('/data').filter((n) => n.startsWith('settings.json.damaged-')));
    const restored = await outcome(page);
    check(won && kept.length === 1 && restored.balance === done.balance && restored.openLevel === done.openLevel,
          'a damaged save is kept aside and the backup used',
          `${kept.join(', ') || 'nothing kept aside'}; balance ${restored.balance}, open level ${restored.openLevel}`);

    // A phone held across (640x360 CSS pixels): every control a finger can work now, on the
    // driving screen and then on the pause panel, is at least 9 mm across.
    await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await sleep(1500);
    const fingertip = (c) => Math.min(c.w, c.h) * 25.4 / 96;
    const smallest = (list) => list.reduce((m, c) => (!m || fingertip(c) < fingertip(m) ? c : m), null);
    const driving = (await outcome(page)).controls;
    const d = smallest(driving);
    check(driving.length >= 4 && fingertip(d) >= 9, 'the driving controls fit a fingertip on a phone',
          `${driving.length} controls, smallest ${d && d.name} ${d && fingertip(d).toFixed(1)} mm`);
    await page.keyboard.press('Escape');
    await sleep(1500);
    const paused = (await outcome(page)).controls.filter((c) => !driving.some((x) => x.name === c.name));
    const p = smallest(paused);
    check(paused.length >= 1 && fingertip(p) >= 9, 'the pause panel\'s buttons fit a fingertip on a phone',
          `${paused.length} buttons, smallest ${p && p.name} ${p && fingertip(p).toFixed(1)} mm`);

    // A browser without WebGL2: the page stops, says why, and its keys, touches and tab switches
    // find no half-started game to call into.
    const bare = await browser.newPage();
    const errors = [];
    bare.on('pageerror', (e) => errors.push(e.message));
    await bare.evaluateOnNewDocument(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    await bare.goto(base + '?level=0&vehicle=0');
    // Until main has run the outcome is "not started" with no reason: wait for the reason.
    const why = await waitFor(bare, () => window.vortrel && window.vortrel.outcome().error, 30000);
    const said = await bare.evaluate(() => document.getElementById('status').textContent);
    await bare.keyboard.down('ArrowUp');
    await bare.keyboard.up('ArrowUp');
    await bare.touchscreen.tap(640, 360);
    await bare.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await sleep(500);
    const stopped = await outcome(bare).catch(() => undefined);
    check(why && /WebGL2/.test(said) && stopped && stopped.outcome === 'not started' && errors.length === 0,
          'without WebGL2 the page stops and says why, and a key, a touch and a tab switch call nothing',
          `${said}; errors: ${errors.join(' | ') || 'none'}`);
    await bare.close();
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    const wasm = path.join(site, 'index.wasm');
    if (fs.existsSync(wasm)) figures.wasmGzipMB = +(zlib.gzipSync(fs.readFileSync(wasm), { level: 9 }).length / 1e6).toFixed(2);
    console.log('figures: ' + JSON.stringify(figures));
  }
}

main().then(() => process.exit(failures.length ? 1 : 0), (e) => {
  console.log('FAIL ' + (e && e.stack || e));
  process.exit(1);
});
