'use strict';
// What the page does around the game, as a browser delivers it: a hidden tab and the back
// gesture in a level, a phone's pinch and swipe over the page, and a browser without WebGL 2.
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib/webPage');

const phone = {viewport: {width: 800, height: 360}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};

async function withPage(t, contextOptions, prepare) {
  const server = await web.startServer();
  const browser = await web.launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  const context = await browser.newContext(contextOptions);
  if (prepare) await prepare(context);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.goto(web.pageUrl(server.port), {waitUntil: 'domcontentloaded'});
  return {page, errors};
}

// The tab as the browser reports it hidden or shown again (headless Chromium never hides one).
function setHidden(page, hidden) {
  return page.evaluate(h => {
    if (h) {
      Object.defineProperty(document, 'hidden', {value: true, configurable: true});
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const paused = 'expect active "Canvas/PausePanel"\nexpect timescale 0';
const playing = 'expect inactive "Canvas/PausePanel"\nexpect timescale 1';

test('a level pauses when the tab is hidden, and the back gesture works as Escape', async t => {
  const {page, errors} = await withPage(t, {viewport: {width: 1280, height: 720}});
  await web.until(page, 'expect scene "Splash"', 120);
  await web.query(page, 'store int Mode 0\nstore int Level 1\nstore int UnlockedLevel1 1\n' +
                        'load "GamePlay 4"');
  await web.until(page, 'expect scene "GamePlay 4"\nexpect active "Canvas/HelpDialogue"');
  await web.query(page, 'call LevelManagerScript HelpOKButton');
  await web.until(page, playing);

  await setHidden(page, true);
  await web.until(page, paused);
  // Back in front, the level waits for the player.
  await setHidden(page, false);
  await web.sleep(500);
  await web.until(page, paused, 1);
  await web.query(page, 'click "Canvas/PausePanel/Card/Resume"');
  await web.until(page, playing);

  const address = page.url();
  await page.evaluate(() => history.back());
  await web.until(page, paused);
  await page.evaluate(() => history.back());
  await web.until(page, playing);
  assert.strictEqual(page.url(), address, 'the back gesture never leaves the page');
  assert.deepStrictEqual(errors, []);
});

test('a phone\'s pinch and swipe neither zoom nor scroll the page', async t => {
  const {page, errors} = await withPage(t, phone);
  await web.until(page, 'expect scene "MainMenu"', 120);
  for (const selector of ['html', 'body', '#canvas'])
    assert.strictEqual(await page.$eval(selector, e => getComputedStyle(e).touchAction), 'none', selector);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.synthesizePinchGesture', {x: 400, y: 180, scaleFactor: 2.5,
                                                   gestureSourceType: 'touch'});
  await cdp.send('Input.synthesizeScrollGesture', {x: 400, y: 180, xDistance: -300, yDistance: -200,
                                                    gestureSourceType: 'touch'});
  const view = await page.evaluate(() => ({scale: visualViewport.scale, x: scrollX, y: scrollY,
                                           left: visualViewport.pageLeft, top: visualViewport.pageTop}));
  assert.deepStrictEqual(view, {scale: 1, x: 0, y: 0, left: 0, top: 0});
  assert.deepStrictEqual(errors, []);
});

test('a browser without WebGL 2 is told so, and no game starts', async t => {
  const {page, errors} = await withPage(t, {viewport: {width: 1280, height: 720}}, context =>
    context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    }));
  await page.locator('#reload').waitFor({state: 'visible', timeout: 60000});
  assert.match(await page.textContent('#status'), /^Wavebreak needs WebGL 2, which this browser/);
  assert.strictEqual(await page.evaluate(() => typeof window.Module), 'undefined');
  assert.deepStrictEqual(errors, []);
});
