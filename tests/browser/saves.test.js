'use strict';
// Saved progress in the page a player gets (the default namespace) outlives a reload, the
// browser closed and started again on the same profile, and the browser killed a moment after
// the save: each value is written through the game's own store and read back through the game.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const web = require('./lib/webPage');

async function openGame(chromium, port) {
  const page = await chromium.context.newPage();
  await page.goto(web.pageUrl(port), {waitUntil: 'domcontentloaded'});
  await web.until(page, 'expect scene "Splash"', 120);
  return page;
}

// Whether the page's IndexedDB copy of the progress record holds `text` yet.
function mirrored(page, text) {
  return page.evaluate(wanted => new Promise(resolve => {
    const open = indexedDB.open('wavebreak-saves');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('records')) return resolve(false);
      const read = db.transaction('records').objectStore('records').get('wavebreak/progress');
      read.onsuccess = () => resolve(typeof read.result === 'string' && read.result.includes(wanted));
      read.onerror = () => resolve(false);
    };
  }), text);
}

test('saved progress survives a reload, a browser restart and a killed browser', async t => {
  const server = await web.startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wavebreak-profile-'));
  let chromium = await web.startChromium(profile);
  t.after(async () => {
    await chromium.kill();
    await server.close();
    // Retried while the killed browser's helpers still write into it.
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 250});
  });

  let page = await openGame(chromium, server.port);
  await web.query(page, 'store int TotalEarning 1111');
  await page.reload({waitUntil: 'domcontentloaded'});
  await web.until(page, 'expect scene "Splash"\nexpect store int TotalEarning 1111', 120);

  await web.query(page, 'store int TotalEarning 2222');
  await chromium.close();
  chromium = await web.startChromium(profile);
  page = await openGame(chromium, server.port);
  await web.until(page, 'expect store int TotalEarning 2222');

  // Killed as soon as the write is in IndexedDB: local storage alone still holds it in memory.
  await web.query(page, 'store int TotalEarning 3333');
  const deadline = Date.now() + 30000;
  while (!(await mirrored(page, '3333'))) {
    assert.ok(Date.now() < deadline, 'the save never reached IndexedDB');
    await web.sleep(20);
  }
  await chromium.kill();
  chromium = await web.startChromium(profile);
  page = await openGame(chromium, server.port);
  await web.until(page, 'expect store int TotalEarning 3333');
});
