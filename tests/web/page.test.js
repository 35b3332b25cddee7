// The browser build in Debian's headless chromium (software WebGL through SwiftShader): the
// page loads, the bot plays level 0 to completion, a screenshot shows the scene and the HUD, a
// touch and a key reach the game, the save survives a reload, the fastest run is kept and its
// ghost drives the next attempt, a saved replay plays back, the
// wet road of level 13 draws its reflection without a GL error, the console is clean, EXIT
// closes the game, the page is installable and plays again with the network off, a game pad
// drives the car and the menu focus, and the page's files stay small. Prints the figures it saw.
//   node tests/web/page.test.js [SITE_DIR]
// VORTREL_PAGE_CHECKS=offline,pad (any of play, offline, pad) runs only those.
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
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const only = (process.env.VORTREL_PAGE_CHECKS || '').split(',').filter(Boolean);
const wanted = (part) => only.length === 0 || only.includes(part);

// `down`: the server is gone (every request dropped and counted); `swRewrite`: a change made to
// the service worker as it is sent, standing for the next build's.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (server.down) {
      server.askedWhileDown.push(name);
      req.socket.destroy();
      return;
    }
    if (name === '/sw.js' && server.swRewrite) {
      res.writeHead(200, { 'Content-Type': 'text/javascript' });
      res.end(server.swRewrite(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8')));
      return;
    }
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  server.askedWhileDown = [];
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

// Every console line by its method, every GL error the game's context raised (read once a frame:
// a flag stays set until it is read), and every request the server could not answer.
function watch(page) {
  const seen = { lines: [], glErrors: [], missing: [] };
  page.on('console', (m) => {
    const text = m.text();
    seen.lines.push({ type: m.type(), text });
    if (/GL_INVALID|INVALID_OPERATION|INVALID_VALUE|INVALID_ENUM|feedback loop/i.test(text)) seen.glErrors.push(text);
  });
  page.on('response', (r) => { if (r.status() >= 400) seen.missing.push(r.status() + ' ' + r.url()); });
  page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, attrs) {
      const gl = getContext.call(this, type, attrs);
      if (type === 'webgl2' && gl && !window.testGl) window.testGl = gl;
      return gl;
    };
    window.testGlErrors = 0;
    window.testGlFrames = 0;
    const raf = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (cb) => raf((t) => {
      cb(t);
      const gl = window.testGl;
      if (!gl) return;
      window.testGlFrames++;
      for (let e = gl.getError(); e !== 0 && e !== gl.CONTEXT_LOST_WEBGL; e = gl.getError()) window.testGlErrors++;
    });
  });
  return seen;
}

// A control's narrower side in millimetres (CSS pixels are 1/96 inch), and the list's narrowest.
const fingertip = (c) => Math.min(c.w, c.h) * 25.4 / 96;
const smallest = (list) => list.reduce((m, c) => (!m || fingertip(c) < fingertip(m) ? c : m), null);

// Presses the control of that name with a finger once the game lists it.
async function tap(page, name, timeoutMs = 20000) {
  const c = await waitFor(page, (n) => {
    const o = window.vortrel && window.vortrel.outcome();
    return o && o.controls && o.controls.find((x) => x.name === n);
  }, timeoutMs, name);
  if (!c) return false;
  await page.touchscreen.tap(c.x + c.w / 2, c.y + c.h / 2);
  return true;
}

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

// A PNG's width and height, from its header.
const pngSize = (file) => { const b = fs.readFileSync(file); return [b.readUInt32BE(16), b.readUInt32BE(20)]; };

// Installable, and a second visit plays with the network off; a new build's worker takes over
// and leaves only its own cache. In a context of its own: its worker serves no other check.
async function offlineChecks(server, base, figures) {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  const icons = (manifest.icons || []).map((i) => {
    const file = path.join(site, i.src);
    return `${i.src} ${i.sizes} ${fs.existsSync(file) ? pngSize(file).join('x') : 'missing'}`;
  });
  check(manifest.name === 'Vortrel' && manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
        ['192x192', '512x512'].every((s) => icons.some((i) => i.endsWith(`${s} ${s}`))),
        'the manifest names the game, a full screen held across, and icons of the sizes it says', icons.join(', '));

  // A profile of its own, not a private window: the browser installs no page from one.
  const { browser: own, profile } = await launch();
  const page = await own.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(base + '?level=0&vehicle=0&bot=1');
  await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
  const kept = await waitFor(page, () => navigator.serviceWorker.controller && caches.keys().then(async (keys) => {
    const mine = keys.filter((k) => k.startsWith('vortrel-'));
    if (mine.length !== 1) return false;
    const held = await (await caches.open(mine[0])).keys();
    return held.length >= 8 && mine[0];
  }), 60000);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, 'the browser can install the page',
        installabilityErrors.map((e) => e.errorId).join(', ') || 'no objection');

  // The network off and the server gone: the reload must come whole from the worker's cache.
  await page.setOfflineMode(true);
  server.down = true;
  server.askedWhileDown = [];
  await page.reload();
  const drawn = await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
  const a = drawn && await outcome(page);
  await sleep(4000);
  const b = drawn && await outcome(page);
  const plays = drawn && b.frames > a.frames && b.seconds > a.seconds && b.outcome === 'playing';
  // The level started with no touch: the full screen waits for one, then the lock is asked.
  const beforeTap = await page.evaluate(() => window.vortrel.fullscreen);
  await page.touchscreen.tap(320, 180);
  const full = await waitFor(page, () => document.fullscreenElement && window.vortrel.landscape !== 'not asked' && window.vortrel, 5000);
  await sleep(1500);
  await page.screenshot({ path: path.join(site, '..', 'phone-offline.png') });
  // The browser's own check for a newer worker still goes out (and fails): nothing else may.
  const asked = server.askedWhileDown.filter((n) => n !== '/sw.js');
  check(kept && plays && asked.length === 0, 'a second visit plays with the network off',
        `${kept || 'nothing kept'}; ${plays ? `${b.frames - a.frames} frames in 4 s` : 'it does not play'}; ` +
        `${asked.length} requests for the page's files reached the server${asked.length ? ': ' + asked.join(' ') : ''}`);
  // Headless chromium lets a page in without a touch; a phone's browser waits for one.
  check(/entered|waiting for a touch/.test(beforeTap) && full && full.fullscreen === 'entered',
        'a level on a phone goes to the full screen at the first touch and asks to be held across',
        `before the touch: ${beforeTap}; after it: ${full ? `${full.fullscreen}, landscape ${full.landscape}` : 'not full screen'}`);
  figures.offlineFirstFrameSeconds = drawn ? +(drawn / 1000).toFixed(2) : null;

  // The next build: its worker fills a cache of its own name and drops this one.
  server.down = false;
  await page.setOfflineMode(false);
  server.swRewrite = (text) => text.replace(/const CACHE = 'vortrel-([0-9a-f]+)'/, "const CACHE = 'vortrel-$1next'");
  const next = kept && (kept + 'next');
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update()));
  const swapped = await waitFor(page, (name) => caches.keys().then((keys) => {
    const mine = keys.filter((k) => k.startsWith('vortrel-'));
    return mine.length === 1 && mine[0] === name && mine;
  }), 60000, next);
  check(kept && swapped, 'a new build replaces the old cache',
        (await page.evaluate(() => caches.keys())).join(', '));
  server.swRewrite = null;
  await own.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// A pad through a stubbed navigator.getGamepads: the triggers and the stick drive, Start pauses,
// the d-pad and the stick move the focus, B goes back.
async function padChecks(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.evaluateOnNewDocument(() => {
    const pad = { axes: [0, 0, 0, 0], buttons: new Array(17).fill(0) };
    window.testPad = pad;
    navigator.getGamepads = () => [{
      id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
      axes: pad.axes.slice(), buttons: pad.buttons.map((v) => ({ pressed: v > 0.5, touched: v > 0, value: v })),
    }, null, null, null];
  });
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(base + '?level=0&vehicle=0');
  await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
  const set = (change, arg) => page.evaluate(change, arg);
  const input = async () => (await outcome(page)).input;

  await set(() => { testPad.buttons[7] = 1; testPad.axes[0] = -1; testPad.buttons[5] = 1; });
  const driving = await waitFor(page, () => { const i = window.vortrel.outcome().input; return i.vertical > 0.99 && i.horizontal < -0.99 && i.nitro && i; }, 5000);
  await set(() => { testPad.buttons[7] = 0; testPad.buttons[6] = 1; testPad.axes[0] = 0.2; testPad.buttons[5] = 0; });
  const braking = await waitFor(page, () => { const i = window.vortrel.outcome().input; return i.vertical < -0.99 && i.horizontal > 0 && i.horizontal < 0.1 && !i.nitro && i; }, 5000);
  await set(() => { testPad.buttons[6] = 0; testPad.axes[0] = 0; });
  const centred = await waitFor(page, () => { const i = window.vortrel.outcome().input; return i.vertical === 0 && i.horizontal === 0 && i; }, 5000);
  check(driving && braking && centred, 'a pad\'s triggers, stick and shoulder drive, brake, steer and boost the car',
        `throttle ${JSON.stringify(driving || await input())}; brake ${JSON.stringify(braking || await input())}; let go ${JSON.stringify(centred || await input())}`);

  // Start pauses; on the pause panel the d-pad and the stick move the focus; B goes back.
  const driveControls = (await outcome(page)).controls.map((c) => c.name);
  const press = async (b) => {
    await set((i) => { testPad.buttons[i] = 1; }, b);
    await sleep(400);
    await set((i) => { testPad.buttons[i] = 0; }, b);
    await sleep(400);
  };
  await press(9);
  const pausedFocus = await waitFor(page, (names) => {
    const o = window.vortrel.outcome();
    return o.focus && o.controls.some((c) => !names.includes(c.name)) && o.focus;
  }, 5000, driveControls);
  // The same moves by the pad (d-pad and stick) and then by the keyboard take the same path.
  const stick = async (axis, v) => {
    await set(([a, x]) => { testPad.axes[a] = x; }, [axis, v]);
    await sleep(400);
    await set((a) => { testPad.axes[a] = 0; }, axis);
    await sleep(400);
  };
  const key = async (k) => { await page.keyboard.press(k); await sleep(800); };
  const focus = async () => (await outcome(page)).focus;
  const padPath = [pausedFocus];
  for (const move of [() => press(12), () => stick(1, -1), () => press(14), () => stick(0, 1), () => press(13)])
    padPath.push(await move().then(focus));
  await press(1);
  const resumed = await waitFor(page, (names) => {
    const o = window.vortrel.outcome();
    return o.controls.every((c) => names.includes(c.name));
  }, 5000, driveControls);
  await key('Escape');
  const keyPath = [await focus()];
  for (const k of ['ArrowUp', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown']) keyPath.push(await key(k).then(focus));
  await key('Escape');
  const same = padPath.every(Boolean) && padPath.join() === keyPath.join() && new Set(padPath).size >= 3;
  check(pausedFocus && same && resumed, 'a pad\'s Start pauses, its d-pad and stick move the focus as the arrows do, and B resumes',
        `pad ${padPath.map((f) => f || '-').join(' > ')}; keys ${keyPath.map((f) => f || '-').join(' > ')}; ${resumed ? 'resumed' : 'still paused'}`);
  const desk = await page.evaluate(() => ({ asked: window.vortrel.fullscreen, full: !!document.fullscreenElement }));
  check(desk.asked === 'not asked' && !desk.full, 'a level in a desktop\'s window leaves the window as it is', desk.asked);
  await context.close();
}

// Whether the page's folder as IndexedDB holds it (one database named after the mount point) has
// the file `p`, with something in it.
function inIndexedDb(page, p) {
  return waitFor(page, (file) => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(file);
      get.onerror = () => resolve(false);
      get.onsuccess = () => resolve(!!(get.result && get.result.contents && get.result.contents.length > 0));
    };
  }), 10000, p);
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vortrel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,  // IndexedDB lives here, across the reload
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--window-size=1280,720', '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  return { browser, profile };
}

async function main() {
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const { browser, profile } = await launch();
  const figures = {};
  try {
    if (wanted('offline')) await offlineChecks(server, base, figures);
    if (wanted('pad')) await padChecks(browser, base);
    if (!wanted('play')) return;
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log('page error: ' + e.message));
    const seen = watch(page);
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

    // The completion panel on a phone held across: every button a fingertip wide.
    // (The same drawing size as the page at 1280x720, so the saved run plays back there; not
    // isMobile, which would reload the page.)
    await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, hasTouch: true });
    const panel = (await waitFor(page, () => {
      const o = window.vortrel.outcome();
      return o.controls.some((c) => c.name === 'SaveReplay') && o.controls;
    }, 30000)) || [];
    const pm = smallest(panel);
    check(panel.length > 0 && fingertip(pm) >= 9, 'the completion panel\'s buttons fit a fingertip on a phone',
          `${panel.length} buttons, smallest ${pm && pm.name} ${pm && fingertip(pm).toFixed(1)} mm`);

    // SAVE REPLAY on the completion panel: the file in the page's replays folder, kept in
    // IndexedDB, offered as a download, and the caption saying so only then.
    const pressed = await tap(page, 'SaveReplay');
    const replayPath = pressed && await waitFor(page, () => window.vortrel.outcome().replaySaved, 10000);
    const replayName = replayPath ? replayPath.split('/').pop() : '';
    const inDb = replayPath && await inIndexedDb(page, replayPath);
    const offered = await page.evaluate((n) => window.vortrel.replays.indexOf(n) >= 0, replayName);
    await sleep(500);
    await page.screenshot({ path: path.join(site, '..', 'replay-saved.png') });
    await page.setViewport({ width: 1280, height: 720, hasTouch: true });
    check(pressed && replayName.endsWith('.replay') && inDb && offered, 'SAVE REPLAY keeps the run in IndexedDB and offers it as a download',
          `${replayPath || 'nothing saved'}${inDb ? ', in IndexedDB' : ''}${offered ? ', offered' : ''}`);

    // The same browser again: the coins and the opened level come back from IndexedDB.
    await page.goto(base + '?level=0&vehicle=0');
    const again = await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
    const after = await outcome(page);
    // What the level won must differ from a fresh save, or coming back proves nothing.
    const won = done.balance !== start.balance || done.openLevel !== start.openLevel;
    check(again && won && after.balance === done.balance && after.openLevel === done.openLevel, 'the save survives a reload',
          `fresh: balance ${start.balance}, open level ${start.openLevel}; after the level: ${done.balance}, ${done.openLevel}; ` +
          `after the reload: ${after.balance}, ${after.openLevel}`);
    // The bot's run was the level's first completion: kept beside the save, in IndexedDB too,
    // and its ghost drives this next attempt.
    const keptGhost = await inIndexedDb(page, '/data/best/level00.ghost');
    const keptReplay = await inIndexedDb(page, '/data/best/level00.replay');
    const ghostLine = await waitFor(page, () => window.vortrel.log.find((l) => /ghost: the kept run of level 1 /.test(l)), 10000);
    check(keptGhost && keptReplay && ghostLine, 'the fastest run is kept in IndexedDB and its ghost drives the next attempt',
          `${keptGhost ? 'ghost' : 'no ghost'} and ${keptReplay ? 'replay' : 'no replay'} in IndexedDB; ${ghostLine || 'no ghost line'}`);

    check(!(await page.evaluate(() => !!window.vortrel.audio)), 'no sound before the first touch');
    await page.touchscreen.touchStart(640, 200);
    const touched = await waitFor(page, () => window.vortrel.outcome().input.touches > 0, 3000);
    check(touched, 'a touch reaches the game');
    await page.touchscreen.touchEnd();
    const audio = await waitFor(page, () => window.vortrel.audio && window.vortrel.outcome().audio, 5000);
    const audioPath = await page.evaluate(() => window.vortrel.audioPath);
    check(audio && audioPath === 'worklet', 'the sound starts on the first touch, through the audio worklet', audioPath);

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

    {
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
    }
    await page.setViewport({ width: 1280, height: 720, hasTouch: true });

    // The saved run played back in the page ends where it was recorded.
    if (replayName) {
      await page.goto(base + '?replay=' + encodeURIComponent(replayName));
      const played = await waitFor(page, () => { const o = window.vortrel.outcome(); return o.replay && o.replay.ended && o; }, 400000);
      check(played && played.replay.ended === 'as recorded' && played.outcome === 'complete', '?replay= plays the saved run back as recorded',
            played ? `${played.replay.frames} frames, ended ${played.replay.ended}, ${played.outcome}` : 'it did not end');
    }
    // A name the folder does not hold: one error line, through console.error.
    const errorsBefore = seen.lines.filter((l) => l.type === 'error').length;
    await page.goto(base + '?replay=none-such.replay');
    const said = await waitFor(page, () => /cannot start/.test(document.getElementById('status').textContent), 20000);
    const errorLines = seen.lines.filter((l) => l.type === 'error').slice(errorsBefore);
    check(said && errorLines.some((l) => /none-such\.replay/.test(l.text)), 'a replay the folder lacks is one error line, and the page says it stopped',
          errorLines.map((l) => l.text).join(' | ') || 'no error line');

    // Level 13 from its countdown to its end: the wet road shows the reflection, and no draw
    // raises a GL error (its mirror texture once stayed bound while it was drawn into).
    await page.goto(base + '?level=13&vehicle=0&bot=1');
    await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
    let reflected = 0;
    const rainEnd = Date.now() + 420000;
    let rain;
    for (;;) {
      rain = await outcome(page);
      if (rain.drawn) reflected = Math.max(reflected, rain.drawn.reflected);
      if (rain.over || Date.now() > rainEnd) break;
      await sleep(1000);
    }
    const gl = await page.evaluate(() => ({ errors: window.testGlErrors, frames: window.testGlFrames }));
    check(rain.over && reflected > 0 && gl.errors === 0 && seen.glErrors.length === 0, 'level 13 draws its reflection with no GL error',
          `${rain.over ? rain.outcome : 'not over'} after ${gl.frames} frames, ${reflected} meshes reflecting, ${gl.errors} GL errors read, ` +
          `${seen.glErrors.length} in the console${seen.glErrors.length ? ': ' + seen.glErrors[0] : ''}`);
    figures.level13Frames = gl.frames;

    // Level 18, police and rain: the game's lines go to their console methods, and a line
    // written each frame shows no more than three times.
    const linesBefore = seen.lines.length;
    await page.goto(base + '?level=18&vehicle=0&bot=1');
    await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
    // Frames, not seconds: a loaded machine draws few of them, and the line came once a frame.
    await waitFor(page, () => window.vortrel.outcome().frames >= 400, 180000);
    const chase = await outcome(page);
    const lines18 = seen.lines.slice(linesBefore);
    const shapes = new Map();
    for (const l of lines18) {
      const k = l.text.replace(/-?[0-9]+(\.[0-9]+)?(e[-+]?[0-9]+)?/g, '#');
      shapes.set(k, (shapes.get(k) || 0) + 1);
    }
    const [worst, most] = [...shapes.entries()].sort((a, b) => b[1] - a[1])[0] || ['', 0];
    const infos = lines18.filter((l) => l.type === 'info').length, warnings = lines18.filter((l) => l.type === 'warning').length;
    check(chase.frames >= 400 && most <= 3 && infos > 0 && infos > warnings, 'level 18 writes no line every frame, and info lines as info',
          `${chase.frames} frames, ${lines18.length} lines (${infos} info, ${warnings} warnings), the most of one shape ${most}: "${worst}"`);
    check(!seen.lines.some((l) => /ScriptProcessorNode/.test(l.text)), 'nothing in the console about ScriptProcessorNode');

    // EXIT on the main menu, then YES: saved, the frames stop, the closing screen offers a way back.
    await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(base);
    await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs, 30000);
    const savesBefore = await page.evaluate(() => window.vortrel.saves);
    // The first start's questions, when this profile has not answered them yet.
    if (await tap(page, 'AnalyticsNo', 15000)) {
      await tap(page, 'AdsNo');
      await tap(page, 'Confirm');
    }
    // Every control of the menu's screens fits a fingertip: the main menu, its settings (the
    // volume slider, MUTE), the exit dialog and the showroom.
    const screens = [];
    const measure = async (screen, mustHave) => {
      const has = await waitFor(page, (n) => {
        const o = window.vortrel.outcome();
        return o.controls && o.controls.some((c) => c.name === n) && o.controls;
      }, 20000, mustHave);
      const list = has || [];
      const m = smallest(list);
      screens.push(`${screen} ${m ? m.name + ' ' + fingertip(m).toFixed(1) : '-'} mm`);
      return list.length > 0 && fingertip(m) >= 9;
    };
    let fits = await measure('main menu', 'Career');
    fits = (await tap(page, 'Settings')) && (await measure('settings', 'Mute')) && fits;
    await tap(page, 'Close');
    fits = (await tap(page, 'Career')) && (await measure('showroom', 'Play')) && fits;
    await tap(page, 'Back');
    await sleep(1500);
    const quit = (await tap(page, 'Back')) && (await measure('exit dialog', 'Quit')) && (await tap(page, 'Quit'));
    const closed = quit && await waitFor(page, () => window.vortrel.closed && window.vortrel.outcome().closed, 10000);
    const framesAt = (await outcome(page)).frames;
    await sleep(1500);
    const still = (await outcome(page)).frames === framesAt;
    const screen = await page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById('closed')).display !== 'none',
      canvas: getComputedStyle(document.getElementById('canvas')).display,
      again: (({ width, height }) => ({ width, height }))(document.getElementById('again').getBoundingClientRect()),
    }));
    const savedOnQuit = await waitFor(page, (n) => window.vortrel.saves > n, 10000, savesBefore);
    await page.screenshot({ path: path.join(site, '..', 'closed.png') });
    const againMm = Math.min(screen.again.width, screen.again.height) * 25.4 / 96;
    check(closed && still && screen.shown && screen.canvas === 'none' && savedOnQuit && againMm >= 9,
          'EXIT then YES saves, stops the game and shows the closing screen',
          `${closed ? 'closed' : 'not closed'}, frames ${still ? 'stopped' : 'still running'}, ` +
          `${savedOnQuit ? 'saved' : 'not saved'}, PLAY AGAIN ${againMm.toFixed(1)} mm`);
    check(fits, 'every control of the menu screens fits a fingertip on a phone', screens.join('; '));
    await page.tap('#again');
    const back = await waitFor(page, () => window.vortrel && window.vortrel.firstFrameMs && !window.vortrel.closed, 30000);
    check(back, 'PLAY AGAIN starts the game again');

    check(seen.missing.length === 0, 'every file the page asks for is there (the favicon too)', seen.missing.join(', ') || 'none missing');

    // Only what a player needs: no benchmark scene in the package.
    const scenes = await page.evaluate(() => FS.readdir('/content/scenes'));
    const bench = scenes.filter((n) => /Bench|TrafficStress/.test(n));
    check(scenes.includes('GamePlayVortrel.json') && bench.length === 0, 'the page ships no benchmark scene', bench.join(', ') || scenes.length + ' scenes');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    // What a visit downloads, gzipped as a server sends it.
    let total = 0;
    figures.gzipMB = {};
    for (const name of fs.readdirSync(site).sort()) {
      const gz = zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
      figures.gzipMB[name] = +(gz / 1e6).toFixed(3);
      total += gz;
    }
    figures.gzipTotalMB = +(total / 1e6).toFixed(3);
    check(total <= 2e6, 'the page\'s files are at most 2 MB gzipped', `${figures.gzipTotalMB} MB`);
    console.log('figures: ' + JSON.stringify(figures));
  }
}

main().then(() => process.exit(failures.length ? 1 : 0), (e) => {
  console.log('FAIL ' + (e && e.stack || e));
  process.exit(1);
});
