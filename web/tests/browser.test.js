// The browser build in Debian's headless Chromium, served by a plain static server on
// 127.0.0.1: a scripted run draws what the native window draws, touch throws the monkey, a clear
// outlives the tab, and the page fits every window shape.
//
//   node --test web/tests/browser.test.js      (after ./web.sh --no-serve)
//
// CANOPY_NATIVE names the native program the pictures are compared with (default
// build-web/native/canopysling, which web/ci.sh builds); its window runs under xvfb-run.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const b = require('./browser');

let server;
let url;
const extra = fs.mkdtempSync(path.join(os.tmpdir(), 'canopy-web-extra-'));
test.before(async () => {
  assert.ok(fs.existsSync(path.join(b.site, 'index.html')), `no site in ${b.site}: run ./web.sh --no-serve first`);
  ({ server, url } = await b.serve(extra));
});
test.after(() => fs.rmSync(extra, { recursive: true, force: true }));
test.after(() => server && server.close());

// Counts the pixels that differ by more than `tolerance` in a channel, in the page itself,
// outside the rectangle `skip` ([x0, y0, x1, y1]) when one is given.
async function differingPixels(page, pngA, pngB, tolerance, skip) {
  return page.evaluate(async ([a, b, t, s]) => {
    const load = (data) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = 'data:image/png;base64,' + data;
    });
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const [ia, ib] = [await load(a), await load(b)];
    if (ia.width !== ib.width || ia.height !== ib.height) return { size: [ia.width, ia.height, ib.width, ib.height] };
    const [pa, pb] = [pixels(ia), pixels(ib)];
    let differ = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const x = (i / 4) % ia.width;
      const y = Math.floor(i / 4 / ia.width);
      if (s && x >= s[0] && x < s[2] && y >= s[1] && y < s[3]) continue;
      if (Math.abs(pa[i] - pb[i]) > t || Math.abs(pa[i + 1] - pb[i + 1]) > t || Math.abs(pa[i + 2] - pb[i + 2]) > t) differ++;
    }
    return { differ, total: pa.length / 4 };
  }, [pngA.toString('base64'), pngB.toString('base64'), tolerance, skip || null]);
}

function nativeScreenshot(args, file) {
  const native = process.env.CANOPY_NATIVE || path.join(b.root, 'build-web/native/canopysling');
  assert.ok(fs.existsSync(native), `no native program at ${native} (set CANOPY_NATIVE)`);
  execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', native, ...args, '--size', '1280x720',
    '--screenshot', file, '--after', '1000'], {
    cwd: b.root,
    env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  return fs.readFileSync(file);
}

// The same script in the native window and in the page ends on the same picture: at most
// 0.01 % of the pixels differ by more than 16 in a channel. Stage 2 is a small stage, stage 12
// a busy one with its result pop-up over it.
for (const stage of [2, 12]) {
  test(`stage ${stage}: the scripted run's last frame matches the native window's`, async () => {
    const script = `tests/solutions/map${String(stage).padStart(4, '0')}.json`;
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'canopy-web-shot-'));
    const args = ['--stage', String(stage), '--mode', 'normal', '--script', script, '--until', 'result', '--seed', '1'];
    const native = nativeScreenshot([...args, '--data-dir', path.join(dir, 'data')], path.join(dir, 'native.png'));
    const context = await b.launch();
    try {
      const run = await b.open(context, url, [...args, '--report']);
      const report = await run.ended();
      assert.strictEqual(report.popup, 'RESULT', run.lines.join('\n'));
      const shot = await run.page.locator('#canvas').screenshot();
      fs.writeFileSync(path.join(dir, 'browser.png'), shot);
      const d = await differingPixels(run.page, native, shot, 16);
      assert.ok(d.total, `the pictures differ in size: ${JSON.stringify(d.size)}`);
      assert.ok(d.differ <= d.total * 0.0001, `${d.differ} of ${d.total} pixels differ (pictures in ${dir})`);
      fs.rmSync(dir, { recursive: true, force: true });
    } finally {
      await b.close(context);
    }
  });
}

// The page's fonts hold only the characters of the game's texts: in the languages whose
// letters come from the fallback fonts (and are shaped from parts), the menu reads as in the
// native window. (Its top left corner differs on purpose: the page has no quit button.)
test('the menu in each script looks as in the native window', async () => {
  fs.writeFileSync(path.join(extra, 'menu.json'), JSON.stringify([{ until: 'seconds:1' }]));
  for (const lang of ['th', 'hi', 'ja', 'ko', 'zhs', 'zht', 'ru', 'vi']) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'canopy-web-lang-'));
    const args = ['--scene', 'MainScene', '--lang', lang, '--today', '2026-01-01', '--seed', '1'];
    const native = nativeScreenshot([...args, '--script', path.join(extra, 'menu.json'), '--data-dir',
      path.join(dir, 'data')], path.join(dir, 'native.png'));
    const context = await b.launch();
    try {
      const run = await b.open(context, url, [...args, '--script', 'extra/menu.json']);
      await run.ended();
      const shot = await run.page.locator('#canvas').screenshot();
      fs.writeFileSync(path.join(dir, 'browser.png'), shot);
      const d = await differingPixels(run.page, native, shot, 16, [0, 0, 224, 112]);
      assert.ok(d.total && d.differ <= d.total * 0.0001, `${lang}: ${d.differ} of ${d.total} pixels differ (in ${dir})`);
      fs.rmSync(dir, { recursive: true, force: true });
    } finally {
      await b.close(context);
    }
  }
});

// Touch as a player's finger: press on the loaded monkey, drag back, let go. The first touch
// of the page is the one that grabs the monkey (nothing over the canvas takes it), and the
// full-screen request that a tap makes leaves the canvas where it was. Then a pinch zooms.
test('a touch drag on the monkey throws it, a pinch zooms', async () => {
  const context = await b.launch({ viewport: { width: 1280, height: 720 }, mobile: true });
  try {
    // Where the loaded monkey sits, from a run that only looks.
    const look = await b.open(context, url, ['--stage', '2', '--until', 'seconds:1.5', '--report']);
    const before = await look.ended();
    await look.page.close();
    const monkey = before.monkeys.list[0];
    assert.strictEqual(monkey.state, 'SHOT');
    const cam = before.camera;
    const perUnit = 720 / 2 / cam.size;
    const at = { x: 640 + (monkey.position[0] - cam.x) * perUnit, y: 360 - (monkey.position[1] - cam.y) * perUnit };

    const run = await b.open(context, url, ['--stage', '2', '--until', 'seconds:6', '--report']);
    await run.page.waitForFunction(() => document.getElementById('loading').style.display === 'none');
    await run.page.waitForTimeout(2500);  // the monkey is loaded into the band (after half a second)
    const fits = () => run.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height, window.innerWidth, window.innerHeight];
    });
    const box = await fits();
    const cdp = await context.newCDPSession(run.page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: at.x, y: at.y, id: 1 }]);
    for (let i = 1; i <= 12; i++) {
      await touch('touchMove', [{ x: at.x - 12 * i, y: at.y + 4 * i, id: 1 }]);
      await run.page.waitForTimeout(16);
    }
    await touch('touchEnd', []);
    const report = await run.ended();
    assert.strictEqual(report.monkeys.thrown, 1, JSON.stringify(report.monkeys));
    assert.notStrictEqual(report.monkeys.list[0].state, 'SHOT');
    assert.deepStrictEqual(await fits(), box, 'the canvas kept its place and size');
    assert.deepStrictEqual(box.slice(0, 2), [0, 0]);
    assert.deepStrictEqual(box.slice(2, 4), box.slice(4, 6), 'the canvas fills the window');

    // Two fingers spreading apart zoom the camera in.
    const pinch = await b.open(context, url, ['--stage', '2', '--until', 'seconds:4', '--report']);
    await pinch.page.waitForFunction(() => document.getElementById('loading').style.display === 'none');
    await pinch.page.waitForTimeout(2500);
    const fingers = await context.newCDPSession(pinch.page);
    const spread = (type, d) => fingers.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{ x: 600 - d, y: 300, id: 1 }, { x: 680 + d, y: 300, id: 2 }],
    });
    await spread('touchStart', 0);
    for (let i = 1; i <= 20; i++) {
      await spread('touchMove', 8 * i);
      await pinch.page.waitForTimeout(16);
    }
    await spread('touchEnd', 0);
    const zoomed = await pinch.ended();
    assert.ok(zoomed.camera.size < cam.size - 0.2, `the camera zoomed in: ${JSON.stringify(zoomed.camera)}`);
  } finally {
    await b.close(context);
  }
});

// A cleared stage reaches IndexedDB by itself, with no timer and no leaving of the page: once
// the copy that the clear's save started is done (canopyKept, a few milliseconds), the tab is
// closed, and a new tab of the same browser opens on a menu that shows the clear.
test('a clear outlives the tab', async () => {
  const context = await b.launch();
  try {
    const args = ['--stage', '1', '--mode', 'normal', '--script', 'tests/solutions/map0001.json', '--until', 'result',
      '--report', '--seed', '1'];
    const play = await b.open(context, url, args);
    const cleared = await play.ended();
    assert.strictEqual(cleared.popup, 'RESULT');
    await play.page.waitForFunction(() => window.Module.canopyKept === true, null, { timeout: 10000 });
    await play.page.close();
    const again = await b.open(context, url, ['--scene', 'MainScene', '--until', 'scene:MainScene', '--report']);
    const menu = await again.ended();
    assert.strictEqual(menu.profile.challenge.Normal, 2, JSON.stringify(menu.profile));
    assert.strictEqual(menu.menu.buttons[0].stars, cleared.stars);
    assert.strictEqual(menu.menu.buttons[1].open, true);
  } finally {
    await b.close(context);
  }
});

// Every window shape shows the game letterboxed, sharp at the screen's pixel density, and the
// game refits as the window changes under it (a phone turned, a window made wide): a tall
// window gets bars above and below, a very wide one bars at the sides, one of the game's own
// shapes none; the canvas always has one pixel per device pixel.
test('the page fits every window shape, and refits when it changes', async () => {
  const shapes = [
    { width: 390, height: 844, bars: 'rows' },
    { width: 844, height: 390, bars: null },
    { width: 1600, height: 500, bars: 'columns' },
    { width: 1024, height: 768, bars: null },
  ];
  const scale = 2;
  const context = await b.launch({ viewport: shapes[0], scale, mobile: true });
  try {
    const run = await b.open(context, url, ['--stage', '2', '--until', 'seconds:12', '--report']);
    await run.page.waitForFunction(() => window.canopyFirstFrameAt !== undefined);
    for (const shape of shapes) {
      await run.page.setViewportSize({ width: shape.width, height: shape.height });
      await run.page.waitForTimeout(700);
      const size = await run.page.evaluate(() => [canvas.width, canvas.height]);
      assert.deepStrictEqual(size, [shape.width * scale, shape.height * scale], 'one canvas pixel per device pixel');
      // The outermost rows (the lowest: the sign to turn the phone sits in the upper bar) or
      // columns are bars of one colour; the middle is the stage.
      const shot = (await run.page.screenshot()).toString('base64');
      const edges = await run.page.evaluate(async ([bars, png]) => {
        const img = new Image();
        await new Promise((resolve, reject) => {
          img.onload = resolve;
          img.onerror = reject;
          img.src = 'data:image/png;base64,' + png;
        });
        const g = document.createElement('canvas');
        g.width = img.width;
        g.height = img.height;
        const ctx = g.getContext('2d');
        ctx.drawImage(img, 0, 0);
        const w = img.width;
        const h = img.height;
        const distinct = (x0, y0, x1, y1) => {
          const d = ctx.getImageData(x0, y0, x1 - x0, y1 - y0).data;
          const seen = new Set();
          for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
          return seen.size;
        };
        return {
          rows: distinct(0, Math.floor(h * 0.95), w, h),
          columns: distinct(0, 0, Math.floor(w * 0.04), h),
          middle: distinct(Math.floor(w * 0.4), Math.floor(h * 0.4), Math.floor(w * 0.6), Math.floor(h * 0.6)),
        };
      }, [shape.bars, shot]);
      const at = JSON.stringify(shape);
      if (shape.bars) assert.strictEqual(edges[shape.bars], 1, `${shape.bars} of one colour at ${at}`);
      else assert.ok(edges.rows > 1 && edges.columns > 1, `no bars at ${at}`);
      assert.ok(edges.middle > 1, `the stage is drawn in the middle at ${at}`);
    }
    await run.ended();
  } finally {
    await b.close(context);
  }
});
