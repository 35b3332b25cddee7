// Frame rate, draw calls and the game's CPU time a frame of two builds of the page, side by side,
// in Debian's headless chromium drawing with SwiftShader: each level played by the bot at
// 1280x720 and quality Low, the builds taking turns. Draw calls are counted by wrapping WebGL's
// draw functions, so both builds are counted the same way; the CPU time is the page's own figure
// (the game's step and its calls into WebGL, ms a frame). The page runs at the display's pace
// (60 at most): lifting that limit lets the game queue frames faster than the GPU process draws
// them, and its CPU figure then counts the waits.
//
// Usage (from tests/web, where its packages are): node ../../tools/web/measure.js BEFORE_SITE AFTER_SITE
//   [levels, e.g. 0,8,13,18] [rounds (3)]
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require(require.resolve('puppeteer-core', { paths: [process.cwd()] }));

const [beforeSite, afterSite] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const levels = (process.argv[4] || '0,8,13,18').split(',').map(Number);
const rounds = Number(process.argv[5] || 3);
const warmup = Number(process.env.WARMUP || 10), seconds = Number(process.env.SECONDS_MEASURED || 8);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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

async function measure(site, level) {
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vortrel-measure-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--window-size=1280,720', '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.evaluateOnNewDocument(() => {
      window.drawCalls = 0;
      const p = WebGL2RenderingContext.prototype;
      for (const f of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
        const real = p[f];
        p[f] = function (...a) { ++window.drawCalls; return real.apply(this, a); };
      }
    });
    const port = server.address().port;
    await page.goto(`http://127.0.0.1:${port}/?level=${level}&vehicle=0&bot=1&quality=1`);
    const sample = () => page.evaluate(() => window.vortrel && window.vortrel.outcome &&
      Object.assign({ calls: window.drawCalls, at: performance.now() }, window.vortrel.outcome()));
    for (let t = 0; t < 60; ++t) {
      const s = await sample().catch(() => null);
      if (s && s.frames > 0) break;
      await sleep(500);
    }
    await sleep(warmup * 1000);
    const a = await sample();
    await sleep(seconds * 1000);
    const b = await sample();
    const frames = b.frames - a.frames;
    const cpu = (o) => (o.stepMs + o.drawMs) * o.frames;  // the page reports means since its start
    return { frames, fps: frames / ((b.at - a.at) / 1000), draws: (b.calls - a.calls) / frames,
             cpu: (cpu(b) - cpu(a)) / frames, quality: b.quality };
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  const runs = [];
  console.log(`load average at start: ${os.loadavg().map((x) => x.toFixed(2)).join(' ')}`);
  for (const level of levels)
    for (let r = 1; r <= rounds; ++r) {
      // Alternate which build goes first, so neither always has the warmer machine.
      const order = r % 2 ? ['before', 'after'] : ['after', 'before'];
      for (const build of order) {
        const m = await measure(build === 'before' ? beforeSite : afterSite, level);
        runs.push({ level, build, ...m });
        console.log(`${level} ${build} ${r}: ${m.frames} frames, ${m.fps.toFixed(2)} fps, ${m.draws.toFixed(1)} draws, ` +
                    `${m.cpu.toFixed(2)} ms cpu, quality ${m.quality}, load ${os.loadavg()[0].toFixed(2)}`);
      }
    }
  console.log(`load average at end: ${os.loadavg().map((x) => x.toFixed(2)).join(' ')}`);
  const median = (xs) => { const s = [...xs].sort((x, y) => x - y); const n = s.length; return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2; };
  console.log('level build    runs  fps   draws/frame  cpu ms/frame  (medians)');
  for (const level of levels)
    for (const build of ['before', 'after']) {
      const rs = runs.filter((x) => x.level === level && x.build === build);
      console.log(`${String(level).padStart(5)} ${build.padEnd(7)} ${String(rs.length).padStart(4)} ` +
                  `${median(rs.map((x) => x.fps)).toFixed(1).padStart(6)} ${median(rs.map((x) => x.draws)).toFixed(1).padStart(10)} ` +
                  `${median(rs.map((x) => x.cpu)).toFixed(2).padStart(12)}`);
    }
})().catch((e) => { console.error(e); process.exit(1); });
