#!/usr/bin/env node
// Every stored winning script, played by the browser build under node, must end as the native
// headless run of the same script ends: the same state, targets, stars and score, and the same
// frame count give or take FRAME_SLACK (below).
//
//   node web/tests/replays.js --node-build build-web/game/canopysling-node.js \
//        --native build-web/native/canopysling [--solutions tests/solutions] [--jobs N] [--only REGEX]
//        [--sample]
//
// The scripts come from tests/solutions/manifest.json when there is one (each stage's Normal
// script, played in Normal and Hard, its Strong script and its wind scripts, each with its
// wind), otherwise from the folder: Normal and Hard play the scripts in it, Wind and Strong
// those of their subfolders. Each worker compiles the program once and plays its share of the
// scripts, each in a fresh instance (a fresh process's state), beside the native program, so
// many scripts cost one start-up. --sample plays each stage in every mode but only one of its
// wind's corners, a different corner from one stage to the next (CI's time is short).
'use strict';
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function option(args, name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

// Stage number from a script's file name (mapNNNN.json).
function stageOf(file) {
  const m = /map(\d{4})\.json$/.exec(file);
  return m ? Number(m[1]) : null;
}

// The cases of the folder layout.
function casesInFolder(solutions) {
  const cases = [];
  const files = (dir) =>
    fs.existsSync(dir) ? fs.readdirSync(dir).filter((f) => stageOf(f) !== null).sort() : [];
  for (const mode of ['normal', 'hard', 'wind', 'strong']) {
    const dir = mode === 'normal' || mode === 'hard' ? solutions : path.join(solutions, mode);
    for (const f of files(dir)) cases.push({ mode, stage: stageOf(f), script: path.join(dir, f) });
  }
  return cases;
}

// The cases of a manifest, {"stages": {"N": {"scripts": {"normal": PATH, "strong": PATH,
// "wind": [{"wind": [ANGLE, POWER], "script": PATH}, ...]}}}}, its paths relative to the
// repository (or, failing that, to the manifest's folder). Hard plays the Normal script.
function casesInManifest(root, solutions, manifest) {
  const where = (p) => {
    if (path.isAbsolute(p)) return p;
    const fromRoot = path.join(root, p);
    return fs.existsSync(fromRoot) ? fromRoot : path.join(solutions, p);
  };
  const cases = [];
  for (const [n, entry] of Object.entries((manifest && manifest.stages) || {})) {
    const stage = Number(n);
    const scripts = (entry && entry.scripts) || {};
    if (!Number.isInteger(stage)) continue;
    if (typeof scripts.normal === 'string') {
      for (const mode of ['normal', 'hard']) cases.push({ mode, stage, script: where(scripts.normal) });
    }
    if (typeof scripts.strong === 'string') cases.push({ mode: 'strong', stage, script: where(scripts.strong) });
    for (const w of Array.isArray(scripts.wind) ? scripts.wind : []) {
      if (!w || typeof w.script !== 'string') continue;
      const wind = Array.isArray(w.wind) && w.wind.length === 2 ? w.wind.map(Number) : null;
      cases.push({ mode: 'wind', stage, script: where(w.script), wind });
    }
  }
  return cases.sort((x, y) => x.stage - y.stage);
}

// Each stage's cases but one wind corner: the k-th stage with winds plays its k-th corner
// (counted round), so the corners are all played across the stages.
function sampleOf(cases) {
  const winds = new Map();
  for (const c of cases) if (c.mode === 'wind') winds.set(c.stage, [...(winds.get(c.stage) || []), c]);
  const chosen = new Set([...winds.keys()].map((stage, k) => winds.get(stage)[k % winds.get(stage).length]));
  return cases.filter((c) => c.mode !== 'wind' || chosen.has(c));
}

function argsFor(c, dataDir) {
  const args = ['--headless', '--stage', String(c.stage), '--mode', c.mode, '--script', c.script, '--until', 'result',
    '--report', '--data-dir', dataDir, '--seed', '1'];
  if (c.wind) args.push('--wind', c.wind.join(','));
  return args;
}

// A case's name in what is printed: mode, wind (when given) and script.
function nameOf(c) {
  return `${c.mode}${c.wind ? `[${c.wind.join(',')}]` : ''}/${path.basename(c.script)}`;
}

function lastJsonLine(text) {
  const lines = text.split('\n').filter((l) => l.startsWith('{'));
  if (!lines.length) return null;
  try {
    return JSON.parse(lines[lines.length - 1]);
  } catch (e) {
    return null;
  }
}

// What must agree between the two runs.
function outcome(report) {
  return {
    scene: report.scene,
    state: report.state,
    popup: report.popup,
    targets: report.targets,
    stars: report.stars,
    score: report.score,
    frames: report.frames,
    // The wind as given or drawn (its force is worked out by each build's own sine and cosine,
    // which may differ in the last bit).
    wind: report.wind && { angle: report.wind.angle, power: report.wind.power },
  };
}

// How far the frame count may stray: 1 % of the native run's, at least 2 frames. The two builds
// take sine and cosine from different C libraries (glibc, musl), which round a few values
// differently in the last bit; the physics carries such a bit into the pieces' motion, and a
// script's wait for rest ends on the frame the last piece slows below its threshold. What the
// play earned (state, targets, stars, score) must still be the same.
function frameSlack(frames) {
  return Math.max(2, Math.floor(frames / 100));
}

function differences(native, web) {
  const a = outcome(native);
  const b = outcome(web);
  const same = (k) =>
    k === 'frames' && Number.isInteger(a.frames) && Number.isInteger(b.frames)
      ? Math.abs(a.frames - b.frames) <= frameSlack(a.frames)
      : JSON.stringify(a[k]) === JSON.stringify(b[k]);
  return Object.keys(a).filter((k) => !same(k))
    .map((k) => `${k}: native ${JSON.stringify(a[k])}, browser build ${JSON.stringify(b[k])}`);
}

// Both runs take the device language from the same place: an English system.
const LANGUAGE = 'en-US';

function runNative(binary, args) {
  const env = { ...process.env, LANG: 'en_US.UTF-8' };
  delete env.LC_ALL;
  delete env.LC_MESSAGES;
  delete env.LANGUAGE;
  const r = spawnSync(binary, args, { encoding: 'utf8', maxBuffer: 64 << 20, env });
  return { status: r.status, out: r.stdout || '', err: r.stderr || '' };
}

// The node build writes its output straight to this process's own stdout and stderr (it uses
// the machine's files as they are): while one of its runs goes on, what it writes there is
// taken into that run's output instead.
const output = { out: null, err: null };
const writeSync = fs.writeSync;
fs.writeSync = function (fd, buffer, offset, length, ...rest) {
  const into = fd === 1 ? 'out' : fd === 2 ? 'err' : null;
  if (into && output[into] !== null && typeof buffer !== 'string') {
    const start = offset || 0;
    const n = length === undefined ? buffer.length - start : length;
    output[into] += Buffer.from(buffer.buffer || buffer, buffer.byteOffset || 0).toString('utf8', start, start + n);
    return n;
  }
  return writeSync.call(fs, fd, buffer, offset, length, ...rest);
};

// One run of the browser build: a fresh instance of the compiled program.
function runWeb(factory, compiled, args) {
  return new Promise((resolve) => {
    output.out = '';
    output.err = '';
    let done = false;
    const finish = (status) => {
      if (done) return;
      done = true;
      const result = { status, out: output.out, err: output.err };
      output.out = output.err = null;
      resolve(result);
    };
    factory({
      arguments: args,
      print: (line) => { output.out += line + '\n'; },
      printErr: (line) => { output.err += line + '\n'; },
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance));
        return {};
      },
      // Ending the program ends this instance, not the worker.
      quit: (status, toThrow) => {
        finish(status);
        throw toThrow;
      },
      onExit: (status) => finish(status),
      onAbort: (what) => {
        output.err += `aborted: ${what}\n`;
        finish(134);
      },
    }).catch((e) => {
      if (output.err !== null) output.err += String(e && e.stack ? e.stack : e) + '\n';
      finish(1);
    });
  });
}

async function worker(options, cases) {
  // SDL reads the device language from the browser's navigator, which node lacks.
  globalThis.navigator = { languages: [LANGUAGE], language: LANGUAGE };
  const factory = require(path.resolve(options.nodeBuild));
  const wasmFile = path.resolve(options.nodeBuild).replace(/\.js$/, '.wasm');
  const compiled = await WebAssembly.compile(fs.readFileSync(wasmFile));
  const results = [];
  for (const c of cases) {
    const base = fs.mkdtempSync(path.join(os.tmpdir(), 'canopy-web-replay-'));
    const nativeDir = path.join(base, 'native');
    const webDir = path.join(base, 'web');
    const native = runNative(options.native, argsFor(c, nativeDir));
    const web = await runWeb(factory, compiled, argsFor(c, webDir));
    // Each instance listens for the process's uncaught errors; the next one brings its own.
    process.removeAllListeners('uncaughtException');
    process.removeAllListeners('unhandledRejection');
    fs.rmSync(base, { recursive: true, force: true });
    const name = nameOf(c);
    const a = lastJsonLine(native.out);
    const b = lastJsonLine(web.out);
    let problems = [];
    if (native.status !== 0 || !a) problems.push(`the native run failed (status ${native.status}): ${native.err.trim()}`);
    if (web.status !== 0 || !b) problems.push(`the browser build's run failed (status ${web.status}): ${web.err.trim()}`);
    if (!problems.length) problems = differences(a, b);
    const framesApart = !problems.length && a.frames !== b.frames ? `${a.frames} native, ${b.frames} browser` : null;
    results.push({ name, problems, framesApart, outcome: b ? outcome(b) : null });
  }
  return results;
}

async function main() {
  const args = process.argv.slice(2);
  if (args[0] === '--worker') {
    const job = JSON.parse(fs.readFileSync(args[1], 'utf8'));
    const results = await worker(job.options, job.cases);
    fs.writeFileSync(args[2], JSON.stringify(results));
    return;
  }
  const root = path.resolve(__dirname, '../..');
  const options = {
    nodeBuild: option(args, '--node-build', path.join(root, 'build-web/game/canopysling-node.js')),
    native: option(args, '--native', path.join(root, 'build-web/native/canopysling')),
  };
  const solutions = path.resolve(option(args, '--solutions', path.join(root, 'tests/solutions')));
  const jobs = Math.max(1, Number(option(args, '--jobs', String(os.cpus().length))));
  const only = option(args, '--only', null);
  const manifestFile = path.join(solutions, 'manifest.json');
  let cases = fs.existsSync(manifestFile)
    ? casesInManifest(root, solutions, JSON.parse(fs.readFileSync(manifestFile, 'utf8')))
    : casesInFolder(solutions);
  if (only) cases = cases.filter((c) => new RegExp(only).test(nameOf(c)));
  if (args.includes('--sample')) cases = sampleOf(cases);
  if (!cases.length) {
    console.error(`replays: no stored scripts under ${solutions}`);
    process.exit(1);
  }
  for (const f of [options.nodeBuild, options.native]) {
    if (!fs.existsSync(f)) {
      console.error(`replays: ${f} is missing (build it first)`);
      process.exit(1);
    }
  }
  const started = Date.now();
  // Worker i takes every jobs-th case, so slow stages spread over the workers.
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'canopy-web-replays-'));
  const shares = Array.from({ length: Math.min(jobs, cases.length) }, (_, i) => cases.filter((_, k) => k % jobs === i));
  const runs = shares.map((share, i) => new Promise((resolve) => {
    const jobFile = path.join(tmp, `job${i}.json`);
    const outFile = path.join(tmp, `out${i}.json`);
    fs.writeFileSync(jobFile, JSON.stringify({ options, cases: share }));
    const child = spawn(process.execPath, ['--no-experimental-fetch', __filename, '--worker', jobFile, outFile],
      { stdio: ['ignore', 'inherit', 'inherit'] });
    child.on('exit', (code) => {
      if (code !== 0 || !fs.existsSync(outFile)) {
        resolve(share.map((c) => ({ name: nameOf(c), problems: [`worker ${i} failed (${code})`] })));
      } else {
        resolve(JSON.parse(fs.readFileSync(outFile, 'utf8')));
      }
    });
  }));
  const results = (await Promise.all(runs)).flat();
  fs.rmSync(tmp, { recursive: true, force: true });
  let failed = 0;
  for (const r of results.sort((x, y) => x.name.localeCompare(y.name))) {
    if (r.problems.length) {
      failed++;
      console.log(`FAIL ${r.name}\n  ${r.problems.join('\n  ')}`);
    }
  }
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  console.log(`replays: ${results.length} stored scripts, browser build against native, ${seconds} s`);
  const apart = results.filter((r) => r.framesApart);
  for (const r of apart) console.log(`frames apart within the slack: ${r.name} (${r.framesApart})`);
  console.log(`${results.length - failed} passed (${results.length - failed - apart.length} identical), ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e && e.stack ? e.stack : e);
  process.exit(1);
});
