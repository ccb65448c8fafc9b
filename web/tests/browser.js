// What the browser tests and the browser benchmark share: a plain static server for the site
// (and, under /tests/, the repository's tests folder, so a page can be given a stored script),
// Debian's Chromium found on PATH and driven by playwright-core, and a page run of the game.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const root = path.resolve(__dirname, '../..');
const site = process.env.CANOPY_WEB_SITE || path.join(root, 'build-web/site');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
};

// Serves files as they are: no special headers, no compression. Under /extra/ it serves the
// folder `extra`, when given (files a test writes for a page to fetch).
function serve(extra) {
  const server = http.createServer((req, res) => {
    let url = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    let base = url.startsWith('/tests/') ? root : site;
    if (extra && url.startsWith('/extra/')) {
      base = extra;
      url = url.slice('/extra'.length);
    }
    const file = path.normalize(path.join(base, url === '/' ? '/index.html' : url));
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

function chromiumPath() {
  if (process.env.CANOPY_CHROMIUM) return process.env.CANOPY_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH (Debian: apt-get install chromium; or set CANOPY_CHROMIUM)');
}

// A browser with an empty profile of its own; the network beyond this machine is closed, so
// everything that would reach out is off.
async function launch(screen) {
  const { chromium } = require('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'canopy-chromium-'));
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    // Chromium's sandbox does not start as root; anyone else keeps it.
    chromiumSandbox: !asRoot,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
    viewport: (screen && screen.viewport) || { width: 1280, height: 720 },
    deviceScaleFactor: (screen && screen.scale) || 1,
    hasTouch: true,
    isMobile: Boolean(screen && screen.mobile),
  });
  context.profileDir = profile;
  return context;
}

async function close(context) {
  await context.close();
  fs.rmSync(context.profileDir, { recursive: true, force: true });
}

// Opens the game with these arguments and collects what it prints. `ended` resolves once the
// run is over (its report printed, its loop stopped), with the report.
async function open(context, url, args, viewport) {
  const page = await context.newPage();
  if (viewport) await page.setViewportSize(viewport);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  const requested = Date.now();
  await page.goto(url + 'index.html?args=' + encodeURIComponent(args.join(' ')));
  const run = {
    page,
    lines,
    requested,
    report() {
      const json = lines.filter((l) => l.startsWith('{'));
      return json.length ? JSON.parse(json[json.length - 1]) : null;
    },
    async ended(timeoutMs) {
      await page.waitForFunction(() => window.canopyRunEnded === true, null, { timeout: timeoutMs || 120000 });
      return run.report();
    },
  };
  return run;
}

module.exports = { root, site, serve, launch, close, open };
