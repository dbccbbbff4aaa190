'use strict';
// The page's offline copy: after one visit the game starts with the server gone, and a new
// build on the server replaces the kept one by the next start. Prints how long a start takes
// to reach the main menu online (the first visit) and from the offline copy.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const web = require('./lib/webPage');

// Removed after the test, retried while a just-ended browser's helpers still write into it.
function tempDir(t, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), name));
  t.after(() => fs.rmSync(dir, {recursive: true, force: true, maxRetries: 20, retryDelay: 250}));
  return dir;
}

// Opens the page and waits for the main menu; returns the page and the milliseconds from
// navigation to the main menu.
async function startToMenu(chromium, port) {
  const page = await chromium.context.newPage();
  const started = Date.now();
  await page.goto(web.pageUrl(port), {waitUntil: 'domcontentloaded'});
  await web.until(page, 'expect scene "MainMenu"\nexpect active "Canvas/MainMenuPanel"', 120);
  return {page, ms: Date.now() - started};
}

// Waits until the page's service worker controls it and its cache holds every page file.
async function offlineCopyKept(page) {
  await page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = (await caches.keys()).filter(name => name.startsWith('wavebreak-'));
    if (names.length !== 1) return false;
    return (await (await caches.open(names[0])).keys()).length === 7;
  }, null, {timeout: 120000, polling: 200});
}

// The server and a browser on a fresh profile; `restart` starts the browser again on it.
async function setUp(t) {
  const server = await web.startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wavebreak-profile-'));
  const run = {server, chromium: await web.startChromium(profile)};
  run.restart = async () => {
    await run.chromium.close();
    run.chromium = await web.startChromium(profile);
  };
  t.after(async () => {
    await run.chromium.kill();
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 250});
  });
  return run;
}

test('after one visit the game starts offline from its kept copy', async t => {
  const run = await setUp(t);
  const online = await startToMenu(run.chromium, run.server.port);
  await offlineCopyKept(online.page);
  await run.server.close();

  await run.restart();
  const offline = await startToMenu(run.chromium, run.server.port);
  const errors = [];
  offline.page.on('pageerror', error => errors.push(error.message));
  await web.until(offline.page, 'expect scene "MainMenu"');
  assert.deepStrictEqual(errors, []);
  console.log(`start to the main menu: online (first visit) ${online.ms} ms, ` +
              `offline from the kept copy ${offline.ms} ms`);
});

// Build B: the same game with a marked page and its worker stamped with another hash, as a
// deployment of a changed build looks to the browser.
function makeBuild(dir, mark) {
  for (const name of fs.readdirSync(web.buildDir)) {
    if (!/\.(html|js|wasm|data|webmanifest|png)$/.test(name)) continue;
    const from = path.join(web.buildDir, name);
    if (name === 'index.html') {
      fs.writeFileSync(path.join(dir, name), fs.readFileSync(from, 'utf8')
                                                 .replace('<head>', `<head><meta name="build" content="${mark}">`));
    } else if (name === 'sw.js') {
      fs.writeFileSync(path.join(dir, name), fs.readFileSync(from, 'utf8')
                                                 .replace(/var BUILD = '([^']*)'/, `var BUILD = '$1-${mark}'`));
    } else {
      fs.symlinkSync(from, path.join(dir, name));
    }
  }
}

// Which build the page came from: B's mark, or A for the build-web/ page.
function buildOf(page) {
  return page.evaluate(() => (document.querySelector('meta[name=build]') || {content: 'A'}).content);
}

test('a new build on the server replaces the kept one by the next start', async t => {
  const {server, chromium} = await setUp(t);
  const buildB = tempDir(t, 'wavebreak-build-b-');
  makeBuild(buildB, 'B');

  const first = await startToMenu(chromium, server.port);
  await offlineCopyKept(first.page);
  assert.strictEqual(await buildOf(first.page), 'A');
  await first.page.close();

  // The kept build starts, finds the new one and says so once it has taken over.
  server.serve(buildB);
  const swAsked = server.requests.get('/sw.js');
  const second = await startToMenu(chromium, server.port);
  assert.strictEqual(await buildOf(second.page), 'A', 'a start runs the build it began with');
  const notice = second.page.locator('#update');
  await notice.waitFor({state: 'visible', timeout: 120000});
  assert.strictEqual(await notice.textContent(), 'A new version is ready: reload');
  assert.ok(server.requests.get('/sw.js') > swAsked, 'the start asked the server for sw.js');

  await notice.click();
  await second.page.waitForFunction(() => document.querySelector('meta[name=build]'), null,
                                    {timeout: 60000});
  await web.until(second.page, 'expect scene "Splash"', 120);
  await offlineCopyKept(second.page);
  await second.page.close();

  // A start without the notice's reload runs the new build too.
  const third = await startToMenu(chromium, server.port);
  assert.strictEqual(await buildOf(third.page), 'B');
  assert.strictEqual(await third.page.locator('#update').isVisible(), false);
});
