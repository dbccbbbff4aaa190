'use strict';
// A phone's page (2400 x 1080 device pixels at 3 device pixels a CSS pixel, landscape, touch)
// played with the browser's touch events: from the splash through the main menu and the weapon
// shop into a level, where the on-screen fire button kills an enemy and the pause button pauses.
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib/webPage');

const phone = {viewport: {width: 800, height: 360}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};

test('a phone plays from the splash into a level with touch alone', async t => {
  const server = await web.startServer();
  const browser = await web.launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  const page = await (await browser.newContext(phone)).newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  await page.goto(web.pageUrl(server.port), {waitUntil: 'domcontentloaded'});

  await web.until(page, 'expect scene "Splash"');
  await web.until(page, 'expect scene "MainMenu"\nexpect active "Canvas/MainMenuPanel"');
  assert.match(await web.query(page, 'print rect "Canvas/MainMenuPanel/Buttons/Play"'),
               / of 2400 x 1080$/m, 'the game draws at the phone\'s device pixels');

  await web.touch(page, 'Canvas/MainMenuPanel/Buttons/Play');
  await web.until(page, 'expect active "Canvas/WeaponSelectionPanel"');
  await web.touch(page, 'Canvas/WeaponSelectionPanel/Next');
  await web.until(page, 'expect active "Canvas/ModeSelectionPanel"');
  await web.touch(page, 'Canvas/ModeSelectionPanel/Mode1');
  await web.until(page, 'expect active "Canvas/LevelSelectionPanel1"');
  await web.touch(page, 'Canvas/LevelSelectionPanel1/Levels/Level1');
  await web.until(page, 'expect scene "GamePlay 4"\nexpect active "Canvas/HelpDialogue"');
  await web.touch(page, 'Canvas/HelpDialogue/Card/OK');
  // A phone shows its touch controls from the start, before any touch on the level.
  await web.until(page, 'expect inactive "Canvas/HelpDialogue"\n' +
                        'expect active "PlayerControlCanvas/PlayerControls/FIRE"\n' +
                        'expect field EnemySpawnScript enemyCount >= 1');

  // The player keeps the crosshair on the first enemy, as a person would, and taps fire.
  for (let shot = 0; shot < 40; ++shot) {
    const killed = await web.query(page, 'expect field EnemySpawnScript killedEnemies >= 1');
    if (killed.includes('1 passed')) break;
    await web.query(page, 'aim enemy 0 body');
    await web.touch(page, 'PlayerControlCanvas/PlayerControls/FIRE');
    await web.sleep(150);
  }
  await web.until(page, 'expect field EnemySpawnScript killedEnemies >= 1', 1);

  await web.touch(page, 'Canvas/TopBar/PauseButton');
  await web.until(page, 'expect active "Canvas/PausePanel"\nexpect timescale 0');
  assert.deepStrictEqual(errors, []);
});
