'use strict';
// The page's pictures of the main menu and of a level, at a desktop's 1280 x 720 and on a
// phone (2400 x 1080 device pixels), are not blank and look like the native game's
// screenshots of the same state: the same size and a mean colour close to it. The pictures
// stay in build-web/screenshots/ to be looked at.
const test = require('node:test');
const assert = require('node:assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const web = require('./lib/webPage');

const shots = path.join(web.buildDir, 'screenshots');
const sizes = [
  {name: 'desktop', context: {viewport: {width: 1280, height: 720}}, pixels: [1280, 720]},
  {name: 'phone', context: {viewport: {width: 800, height: 360}, deviceScaleFactor: 3,
                            isMobile: true, hasTouch: true}, pixels: [2400, 1080]},
];
// Each state as scenario lines: set up natively before the screenshot, and in the page on the
// running game, which then plays `settle` seconds before its picture.
const states = [
  {name: 'menu', setup: 'load "MainMenu"', ready: 'expect scene "MainMenu"', settle: 1},
  {name: 'level', setup: 'store int Mode 0\nstore int Level 1\nload "GamePlay 4"',
   ready: 'expect scene "GamePlay 4"\nexpect active "Canvas/HelpDialogue"', settle: 1},
];
const kMaxMeanDifference = 16;  // of 255, per channel: animation, touch controls, dithering

// Size, mean colour and a count of distinct colours (capped) of a PNG, measured in the page.
function measure(page, png) {
  return page.evaluate(async data => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const sum = [0, 0, 0];
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      for (let c = 0; c < 3; ++c) sum[c] += pixels[i + c];
      if (colours.size < 1000) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    const n = pixels.length / 4;
    return {width: image.width, height: image.height, mean: sum.map(s => s / n),
            colours: colours.size};
  }, png.toString('base64'));
}

function nativeShot(state, [width, height]) {
  const dir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'wavebreak-shot-'));
  const scenario = path.join(dir, `${state.name}.scenario`);
  fs.writeFileSync(scenario, `${state.setup}\nseconds ${state.settle}\n`);
  const out = path.join(shots, `${state.name}-${width}x${height}-native.png`);
  execFileSync(web.nativeGame, ['--scenario', scenario, '--screenshot', out, '--width',
                            String(width), '--height', String(height)], {stdio: 'pipe'});
  fs.rmSync(dir, {recursive: true});
  return fs.readFileSync(out);
}

test('the page looks like the native game', async t => {
  if (!web.haveNativeGame(t)) return;
  fs.mkdirSync(shots, {recursive: true});
  const server = await web.startServer();
  const browser = await web.launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  for (const size of sizes) {
    const page = await (await browser.newContext(size.context)).newPage();
    await page.goto(web.pageUrl(server.port), {waitUntil: 'domcontentloaded'});
    await web.until(page, 'expect scene "Splash"');
    for (const state of states) {
      await t.test(`${state.name} at ${size.pixels.join('x')} (${size.name})`, async () => {
        await web.query(page, state.setup);
        await web.until(page, state.ready);
        await web.sleep(state.settle * 1000);
        const png = await page.screenshot();
        fs.writeFileSync(path.join(shots, `${state.name}-${size.pixels.join('x')}-page.png`), png);
        const inPage = await measure(page, png);
        const native = await measure(page, nativeShot(state, size.pixels));
        assert.ok(inPage.colours > 100, `the page's picture is nearly blank: ${inPage.colours}`);
        assert.deepStrictEqual([inPage.width, inPage.height], size.pixels);
        assert.deepStrictEqual([native.width, native.height], size.pixels);
        const difference = Math.max(...inPage.mean.map((m, c) => Math.abs(m - native.mean[c])));
        assert.ok(difference <= kMaxMeanDifference,
                  `mean colour ${inPage.mean.map(Math.round)} in the page, ` +
                  `${native.mean.map(Math.round)} natively`);
      });
    }
    await page.close();
  }
});
