// The web client in a real browser (Debian's chromium, headless, driven by playwright-core), served by arcade-server:
// the offline demo, an online paid game whose shown balance must equal the server's, and a penalty kick made with the
// browser's own touch events at a phone's viewport, with screenshots at that viewport and at a desktop one.
// Every request the page makes to anything but 127.0.0.1 is aborted and fails the run.
//   node test_web.js --server EXE --assets DIR --site DIR --out DIR
'use strict';
const { chromium } = require('playwright-core');
const { startServer, CHROMIUM } = require('./arcade_server.js');
const fs = require('fs');
const os = require('os');
const path = require('path');

const opt = {};
for (let i = 2; i < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const LOGIN = '79001234567';
const PASSWORD = 'web-test-secret';
const failures = [];
const outside = [];

function fail(what) {
  failures.push(what);
  console.log('FAIL ' + what);
}

async function newContext(browser, options) {
  const context = await browser.newContext(options);
  await context.route('**/*', route => {
    const url = new URL(route.request().url());
    if (url.hostname === '127.0.0.1') return route.continue();
    outside.push(url.href);
    return route.abort();
  });
  return context;
}

async function openPage(context, url, name) {
  const page = await context.newPage();
  page.on('pageerror', e => {
    if (!/ExitStatus/.test(e.message)) fail(`${name}: page error ${e.message}`);
  });
  page.on('console', m => {
    if (opt.verbose) console.log(`[${name}] ${m.text()}`);
  });
  await page.goto(url);
  return page;
}

// Waits for the scripted driver's end; gives {exitCode, lines} (exitCode null on a time-out).
async function scriptEnd(page, seconds) {
  try {
    await page.waitForFunction(() => window.bonusArcade && window.bonusArcade.done, null, { timeout: seconds * 1000 });
  } catch (e) {
    /* reported below */
  }
  return page.evaluate(() => window.bonusArcade);
}

async function demo(browser, base) {
  const t0 = Date.now();
  const context = await newContext(browser, { viewport: { width: 1280, height: 720 } });
  const page = await openPage(context, base + '?script=demo.txt&seed=7', 'demo');
  const end = await scriptEnd(page, 400);
  if (end.exitCode !== 0) fail(`demo: exit code ${end.exitCode}\n  ${end.lines.join('\n  ')}`);
  else if (!end.lines.includes('demo finished: all steps passed')) fail('demo: no "all steps passed" line');
  console.log(`demo: exit code ${end.exitCode} in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  await context.close();
}

function findBonus(value) {
  if (value && typeof value === 'object') {
    if (typeof value.bonus === 'number') return value.bonus;
    for (const v of Object.values(value)) {
      const found = findBonus(v);
      if (found !== undefined) return found;
    }
  }
  return undefined;
}

async function onlinePaidGame(browser, base) {
  const t0 = Date.now();
  const context = await newContext(browser, { viewport: { width: 1280, height: 720 } });
  const page = await openPage(context, base + '?script=web_online_paid.txt&seed=7', 'online');
  // The script types this test's account (LOGIN, PASSWORD) and dumps the balance it shows.
  const end = await scriptEnd(page, 300);
  if (end.exitCode !== 0) fail(`online: exit code ${end.exitCode}\n  ${end.lines.join('\n  ')}`);
  const shown = end.lines.map(l => /BonusText.*text="?(\d+)/.exec(l)).filter(Boolean).map(m => Number(m[1]));
  const answer = await page.evaluate(async ([login, password]) => {
    const r = await fetch('users/login', { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                           body: JSON.stringify({ login, password, deviceId: 'web-test' }) });
    return r.json();
  }, [LOGIN, PASSWORD]);
  const server = findBonus(answer);
  if (shown.length === 0) fail('online: the client\'s balance was not printed');
  else if (shown[shown.length - 1] !== server) fail(`online: the client shows ${shown[shown.length - 1]}, the server has ${server}`);
  console.log(`online: exit code ${end.exitCode}, balance shown ${shown[shown.length - 1]}, server ${server}` +
              ` in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  await context.close();
}

// A finger's swipe through the browser's own touch events (the page sees touchstart/move/end, as from a phone).
async function swipe(cdp, from, to, steps) {
  const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
    await new Promise(r => setTimeout(r, 16));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function phonePenalty(browser, base) {
  const t0 = Date.now();
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
  const context = await newContext(browser, phone);
  const page = await openPage(context, base + '?script=web_penalty_touch.txt&seed=7', 'phone');
  await page.waitForFunction(() => window.bonusArcade.lines.some(l => l.startsWith('Finger')) ||
                                   window.bonusArcade.done, null, { timeout: 120000 });
  await page.screenshot({ path: path.join(opt.out, 'phone_penalty.png') });
  const cdp = await context.newCDPSession(page);
  // Kicks until the game ends: a swipe from the ball up and a little aside, as a thumb makes it.
  for (let kick = 0; kick < 6; ++kick) {
    if (await page.evaluate(() => window.bonusArcade.done)) break;
    await swipe(cdp, { x: 195, y: 720 }, { x: 170 + 25 * kick, y: 330 }, 10);
    await page.waitForTimeout(6500);
  }
  const end = await scriptEnd(page, 60);
  if (end.exitCode !== 0) fail(`phone: exit code ${end.exitCode}\n  ${end.lines.join('\n  ')}`);
  await page.screenshot({ path: path.join(opt.out, 'phone_result.png') });
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  if (size[0] !== 390 * 3 || size[1] !== 844 * 3) fail(`phone: the canvas draws ${size[0]}x${size[1]}, not at the device's pixels`);
  console.log(`phone: exit code ${end.exitCode}, canvas ${size[0]}x${size[1]} in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  await context.close();
}

// The alien gates on a phone: the view follows the browser's orientation events, and does not jump at the first.
async function phoneAlienGates(base) {
  // Chromium's fake camera (a moving test picture), allowed without asking.
  const browser = await chromium.launch({ ...CHROMIUM, args: [...CHROMIUM.args, '--use-fake-device-for-media-stream',
                                                              '--use-fake-ui-for-media-stream'] });
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
                  permissions: ['accelerometer', 'gyroscope', 'camera'] };
  const context = await newContext(browser, phone);
  const page = await openPage(context, base + '?script=web_alien_gates_phone.txt&seed=7', 'gyro');
  // The first tap, on the login window's empty top, asks for the orientation and the camera.
  await page.waitForFunction(() => !document.getElementById('loading'), null, { timeout: 60000 });
  await page.touchscreen.tap(20, 20);
  await page.waitForFunction(() => window.bonusArcade.lines.some(l => l.includes('AliensCountText')) ||
                                   window.bonusArcade.done, null, { timeout: 120000 });
  const yaw = () => page.evaluate(() => {
    const f = Module.baView;
    return f ? Math.atan2(f[0], f[2]) * 180 / Math.PI : NaN;
  });
  const turn = (alpha) => page.evaluate((a) => {
    window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', { alpha: a, beta: 90, gamma: 0 }));
  }, alpha);
  const settle = () => page.waitForTimeout(500);
  const before = await yaw();
  await turn(10);
  await settle();
  const first = await yaw();
  await turn(40);
  await settle();
  const turned = await yaw();
  const shot = await page.screenshot({ path: path.join(opt.out, 'phone_alien_gates.png') });
  // Behind the sky, the fake camera's green picture, not the night city's blue.
  const [r, g, b] = await page.evaluate(async (png) => {
    const blob = await (await fetch('data:image/png;base64,' + png)).blob();
    const image = await createImageBitmap(blob);
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g2 = c.getContext('2d');
    g2.drawImage(image, 0, 0);
    const px = g2.getImageData(0, image.height / 4, image.width, image.height / 8).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < px.length; i += 4) for (let k = 0; k < 3; ++k) sum[k] += px[i + k];
    return sum.map(v => v / (px.length / 4));
  }, shot.toString('base64'));
  if (!(g > r + 20 && g > b + 20)) fail(`gyro: no camera picture behind the sky (mean colour ${r}, ${g}, ${b})`);
  const delta = ((turned - first + 540) % 360) - 180;
  if (!(Math.abs(first - before) < 1)) fail(`gyro: the first orientation event moved the view from ${before} to ${first}`);
  if (!(Math.abs(Math.abs(delta) - 30) < 2)) fail(`gyro: a 30 degree turn of the phone turned the view ${delta} degrees`);
  console.log(`gyro: the view turned ${delta.toFixed(1)} degrees with a 30 degree turn of the phone; the sky's` +
              ` mean colour ${[r, g, b].map(Math.round).join(', ')} (the camera's picture)`);
  await context.close();
  await browser.close();
}

// Settings live in IndexedDB: a reload of the page keeps the remembered login, and never the password.
async function reloadKeepsLogin(browser, base) {
  const context = await newContext(browser, { viewport: { width: 720, height: 1280 } });
  const first = await openPage(context, base + '?script=web_remember.txt&keep-settings', 'remember');
  let end = await scriptEnd(first, 120);
  if (end.exitCode !== 0) fail(`remember: exit code ${end.exitCode}\n  ${end.lines.join('\n  ')}`);
  await first.waitForTimeout(1000); // the settings' write to IndexedDB runs in the background
  await first.close();
  const again = await openPage(context, base + '?script=web_remembered.txt&keep-settings', 'remember');
  end = await scriptEnd(again, 120);
  const text = end.lines.join('\n');
  if (end.exitCode !== 0) fail(`remember: the reload's exit code ${end.exitCode}\n  ${end.lines.join('\n  ')}`);
  else if (!text.includes(LOGIN)) fail('remember: the reloaded login window does not show the remembered login:\n' + text);
  else if (text.includes(PASSWORD) || /PasswordInput.*text="[^"]+"/.test(text))
    fail('remember: the password survived the reload:\n' + text);
  console.log(`remember: a reload shows the login ${text.includes(LOGIN) ? 'remembered' : 'missing'}`);
  await context.close();
}

async function desktopScreenshot(browser, base) {
  const context = await newContext(browser, { viewport: { width: 1280, height: 720 } });
  const page = await openPage(context, base, 'desktop');
  await page.waitForFunction(() => !document.getElementById('loading'), null, { timeout: 60000 });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(opt.out, 'desktop_login.png') });
  await context.close();
}

(async () => {
  fs.mkdirSync(opt.out, { recursive: true });
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ba-web-'));
  const { child, url } = await startServer({ exe: opt.server, assets: opt.assets, dataDir, site: opt.site,
                                             login: LOGIN, password: PASSWORD });
  const browser = await chromium.launch(CHROMIUM);
  const only = opt.only ? opt.only.split(',') : ['demo', 'online', 'remember', 'phone', 'gyro', 'desktop'];
  try {
    if (only.includes('desktop')) await desktopScreenshot(browser, url);
    if (only.includes('phone')) await phonePenalty(browser, url);
    if (only.includes('gyro')) await phoneAlienGates(url);
    if (only.includes('online')) await onlinePaidGame(browser, url);
    if (only.includes('remember')) await reloadKeepsLogin(browser, url);
    if (only.includes('demo')) await demo(browser, url);
  } catch (e) {
    fail('error: ' + (e.stack || e));
  } finally {
    await browser.close();
    child.kill('SIGTERM');
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
  if (outside.length) fail('requests outside 127.0.0.1: ' + [...new Set(outside)].join(', '));
  console.log(failures.length ? `test-web: ${failures.length} failed` : 'test-web: all passed');
  process.exit(failures.length ? 1 : 0);
})();
