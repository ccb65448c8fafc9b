#!/usr/bin/env node
// The browser build's figures beside the native game's, on this machine:
//   - site size: every file of build-web/site gzipped (-9), and the total;
//   - first frame: from the page's request to its first drawn frame (a plain start), and the
//     menu up when started on it (--scene MainScene), median of RUNS page loads from
//     127.0.0.1 in a fresh browser profile each (a first visit);
//   - frame work: the heaviest stage replaying its stored winning script with --stats, p50 and
//     p99, in headless Chromium (software WebGL) and in the native window under Xvfb (Mesa's
//     llvmpipe), each a later visit (a warm-up run first), and their ratio.
//
//   node bench/web_bench.js [--native build-rel/canopysling] [--runs 5]
// (after ./web.sh --no-serve; needs web/tests' npm install, Chromium and xvfb-run)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const b = require('../web/tests/browser');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : fallback;
}

function heaviestStage() {
  const data = path.join(b.root, 'assets/Resources/Data');
  let best = 1;
  let most = 0;
  for (const f of fs.readdirSync(data)) {
    const m = /^map(\d{4})\.json$/.exec(f);
    if (!m) continue;
    const records = JSON.parse(fs.readFileSync(path.join(data, f), 'utf8'));
    if (Array.isArray(records) && records.length > most) {
      most = records.length;
      best = Number(m[1]);
    }
  }
  return best;
}

const median = (xs) => [...xs].sort((a, c) => a - c)[Math.floor(xs.length / 2)];

function siteSize() {
  let total = 0;
  const files = {};
  for (const f of fs.readdirSync(b.site)) {
    const bytes = zlib.gzipSync(fs.readFileSync(path.join(b.site, f)), { level: 9 }).length;
    files[f] = bytes;
    total += bytes;
  }
  return { files, total };
}

function nativeStats(native, args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'canopy-web-bench-'));
  const run = () => JSON.parse(execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', native, ...args,
    '--size', '1280x720', '--data-dir', dir], { cwd: b.root, env: { ...process.env, SDL_AUDIODRIVER: 'dummy' },
    encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).split('\n').filter((l) => l.startsWith('{')).pop());
  run();
  const report = run();
  fs.rmSync(dir, { recursive: true, force: true });
  return report.frameStats;
}

async function main() {
  const native = option('--native', path.join(b.root, 'build-rel/canopysling'));
  const runs = Number(option('--runs', '5'));
  const { server, url } = await b.serve();
  const out = { site: siteSize() };

  const firstFrames = [];
  const menus = [];
  for (let i = 0; i < runs; i++) {
    const context = await b.launch();
    const plain = await b.open(context, url, []);
    await plain.page.waitForFunction(() => window.canopyFirstFrameAt !== undefined, null, { timeout: 60000 });
    firstFrames.push(await plain.page.evaluate(() => window.canopyFirstFrameAt));
    await plain.page.close();
    await b.close(context);
    const fresh = await b.launch();
    const menu = await b.open(fresh, url, ['--scene', 'MainScene', '--until', 'scene:MainScene', '--report']);
    await menu.ended(60000);
    menus.push(await menu.page.evaluate(() => window.canopyEndedAt));
    await b.close(fresh);
  }
  out.firstFrameMs = { median: median(firstFrames), all: firstFrames };
  out.menuUpMs = { median: median(menus), all: menus };

  const stage = heaviestStage();
  const script = `tests/solutions/map${String(stage).padStart(4, '0')}.json`;
  const args = ['--stage', String(stage), '--mode', 'normal', '--script', script, '--stats', '--report', '--seed', '1'];
  const context = await b.launch();
  let web;
  for (const visit of ['first', 'later']) {
    const run = await b.open(context, url, args);
    web = (await run.ended(300000)).frameStats;
    await run.page.close();
    if (visit === 'first') out.browserFirstVisit = web;
  }
  await b.close(context);
  server.close();
  out.stage = stage;
  out.browser = web;
  out.native = nativeStats(native, args);
  out.ratio = { p50: web.p50 / out.native.p50, p99: web.p99 / out.native.p99 };
  console.log(JSON.stringify(out, null, 2));
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
