// The web client's figures in headless chromium: the page's transfer size (uncompressed and as served compressed),
// the time from navigation to the first shown login frame (cold: an empty cache; warm: the same browser again), and
// the frame times per scene while bench/scripts/scenes.txt plays (the first 30 frames after a change of scene are
// loading and left out, as in scene_bench).
//   node web_bench.js --server EXE --assets DIR --site DIR [--runs N]
'use strict';
const path = require('path');
const fs = require('fs');
const os = require('os');
const { chromium } = require(path.join(process.env.BA_WEB_TESTS || '', 'node_modules/playwright-core'));
const { startServer, CHROMIUM } = require(path.join(process.env.BA_WEB_TESTS || '', 'arcade_server.js'));

const opt = { runs: '5' };
for (let i = 2; i < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

function transferSize(site) {
  let plain = 0, packed = 0;
  for (const f of ['index.html', 'bonus-arcade.js', 'bonus-arcade.wasm', 'bonus-arcade.data']) {
    plain += fs.statSync(path.join(site, f)).size;
    packed += fs.statSync(path.join(site, f + '.gz')).size;
  }
  return { plain, packed };
}

function quantile(sorted, q) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
}

// Every frame reports to Module.baFrame (engine/app/application.cpp); the first shown one is the login window.
const PROBE = () => {
  window.Module = window.Module || {};
  window.baFrames = [];
  window.baFirstShown = null;
  // The login window is the first scene's frames up to the offline sign-in (the script's trace names it).
  let lineCount = 0, signedIn = false;
  window.Module.baFrame = (ms, scene, shown) => {
    if (shown && window.baFirstShown === null) window.baFirstShown = performance.now();
    const lines = window.bonusArcade ? window.bonusArcade.lines : [];
    for (; lineCount < lines.length; ++lineCount) signedIn = signedIn || lines[lineCount].startsWith('> tap OfflinePressed');
    if (window.baFrames.length < 100000) window.baFrames.push([ms, signedIn || scene !== 'Start' ? scene : 'login']);
  };
};

async function firstLoginFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.baFirstShown !== null, null, { timeout: 60000 });
  return page.evaluate(() => window.baFirstShown);
}

async function startTimes(browser, url, runs) {
  const cold = [], warm = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 720, height: 1280 } });
    await context.addInitScript(PROBE);
    const page = await context.newPage();
    cold.push(await firstLoginFrame(page, url));
    warm.push(await firstLoginFrame(page, url));
    await context.close();
  }
  return { cold: cold.sort((a, b) => a - b), warm: warm.sort((a, b) => a - b) };
}

async function sceneFrames(browser, url) {
  const context = await browser.newContext({ viewport: { width: 720, height: 1280 } });
  await context.addInitScript(PROBE);
  const page = await context.newPage();
  await page.goto(url + '?script=web_bench_scenes.txt&seed=7&verbose=1');
  await page.waitForFunction(() => window.bonusArcade && window.bonusArcade.done, null, { timeout: 600000 });
  const { frames, lines, exitCode } = await page.evaluate(() => ({ frames: window.baFrames, ...window.bonusArcade }));
  await context.close();
  if (exitCode !== 0) throw new Error('the scene script failed:\n' + lines.join('\n'));
  const byScene = new Map();
  let last = null, settle = 0;
  frames.forEach(([ms, label]) => {
    if (label !== last) {
      last = label;
      settle = 30;
    }
    if (settle > 0) {
      --settle;
      return;
    }
    if (!byScene.has(label)) byScene.set(label, []);
    byScene.get(label).push(ms);
  });
  return byScene;
}

(async () => {
  const size = transferSize(opt.site);
  console.log(`transfer: ${(size.plain / 1e6).toFixed(2)} MB uncompressed, ${(size.packed / 1e6).toFixed(2)} MB gzip`);
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ba-web-bench-'));
  const { child, url } = await startServer({ exe: opt.server, assets: opt.assets, dataDir, site: opt.site });
  const browser = await chromium.launch(CHROMIUM);
  try {
    const t = await startTimes(browser, url, Number(opt.runs));
    const ms = (a) => `median ${quantile(a, 0.5).toFixed(0)} ms, worst ${a[a.length - 1].toFixed(0)} ms`;
    console.log(`navigation to the first login frame, ${opt.runs} runs: cold ${ms(t.cold)}; warm ${ms(t.warm)}`);
    const scenes = await sceneFrames(browser, url);
    console.log('scene             frames  frame p50  frame p99');
    for (const [scene, list] of scenes) {
      list.sort((a, b) => a - b);
      console.log(`${scene.padEnd(16)} ${String(list.length).padStart(7)} ${(quantile(list, 0.5) * 1000).toFixed(0).padStart(8)}us` +
                  ` ${(quantile(list, 0.99) * 1000).toFixed(0).padStart(8)}us`);
    }
  } finally {
    await browser.close();
    child.kill('SIGTERM');
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
})().catch(e => {
  console.error(e.stack || e);
  process.exit(1);
});
