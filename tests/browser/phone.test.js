'use strict';
// A phone's page (2400 x 1080 device pixels at 3 device pixels a CSS pixel, landscape, touch)
// played with the browser's touch events: from the splash through the main menu, the weapon
// shop and the modes page into a level, where the on-screen fire button kills an enemy and the
// pause button pauses, on to its results and back to the menu; the tutorial to its end; the
// garage, its showroom and a vehicle run driven with the on-screen pedal to its end. Every
// press is a touch on the button's own rectangle; the console only shortens the waits.
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib/webPage');

const phone = {viewport: {width: 800, height: 360}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};

// Taps a button and waits for what the tap leads to.
async function tap(page, button, then, seconds = 60) {
  await web.touch(page, button);
  await web.until(page, then, seconds);
}

// Taps fire with the crosshair on the first live enemy, as a person keeps it there, until
// `done` holds.
async function shootUntil(page, firePath, done) {
  for (let shot = 0; shot < 60; ++shot) {
    if ((await web.query(page, done)).includes(' passed, 0 failed')) return;
    await web.query(page, 'aim enemy 0 head');
    await web.touch(page, firePath);
    await web.sleep(150);
  }
  await web.until(page, done, 1);
}

test('a phone plays the whole road with touch alone', async t => {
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

  await tap(page, 'Canvas/MainMenuPanel/Buttons/Play',
            'expect active "Canvas/WeaponSelectionPanel"');
  await tap(page, 'Canvas/WeaponSelectionPanel/Next', 'expect active "Canvas/ModeSelectionPanel"');
  await tap(page, 'Canvas/ModeSelectionPanel/Mode1', 'expect active "Canvas/LevelSelectionPanel1"');
  await tap(page, 'Canvas/LevelSelectionPanel1/Levels/Level1',
            'expect scene "GamePlay 4"\nexpect active "Canvas/HelpDialogue"');
  await web.touch(page, 'Canvas/HelpDialogue/Card/OK');
  // A phone shows its touch controls from the start, before any touch on the level.
  await web.until(page, 'expect inactive "Canvas/HelpDialogue"\n' +
                        'expect active "PlayerControlCanvas/PlayerControls/FIRE"\n' +
                        'expect field EnemySpawnScript enemyCount >= 1');

  await shootUntil(page, 'PlayerControlCanvas/PlayerControls/FIRE',
                   'expect field EnemySpawnScript killedEnemies >= 1');

  await tap(page, 'Canvas/TopBar/PauseButton',
            'expect active "Canvas/PausePanel"\nexpect timescale 0');
  await tap(page, 'Canvas/PausePanel/Card/Resume',
            'expect inactive "Canvas/PausePanel"\nexpect timescale 1');

  // The clock runs out: the results screen, and its home button back to the menu.
  await web.query(page, 'call LevelManagerScript TimeOver');
  await web.until(page, 'expect active "ResultsCanvas/GameOverScript/Card/LevelComplete"');
  await tap(page, 'ResultsCanvas/GameOverScript/Card/LevelComplete/Menu',
            'expect scene "MainMenu"\nexpect active "Canvas/MainMenuPanel"');

  // The tutorial: both targets down, its completion dialog, Next to the menu.
  await tap(page, 'Canvas/MainMenuPanel/Buttons/Tutorial',
            'expect scene "Tutorial"\nexpect field EnemySpawnScript enemyCount == 2');
  await web.query(page, 'timescale 4');
  await shootUntil(page, 'PlayerControlCanvas/PlayerControls/FIRE',
                   'expect field EnemySpawnScript enemyCount == 0');
  await web.until(page, 'expect active "Canvas/LevelCompleteDialogue"', 60);
  await tap(page, 'Canvas/LevelCompleteDialogue/Card/Next',
            'expect scene "MainMenu"\nexpect store int Tutorial 1');

  // The garage, its showroom, the first vehicle's first run.
  await web.until(page, 'expect active "Canvas/MainMenuPanel"');
  await tap(page, 'Canvas/MainMenuPanel/Buttons/Garage',
            'expect scene "Main Menu"\nexpect active "Canvas/GarageMenuPanel"');
  await tap(page, 'Canvas/GarageMenuPanel/Showroom',
            'expect active "Canvas/VehicleSelectionPanel"');
  await tap(page, 'Canvas/VehicleSelectionPanel/Next', 'expect active "Canvas/RunLevelsPanel"');
  await tap(page, 'Canvas/RunLevelsPanel/Level1',
            'expect scene "Game Play"\nexpect active "Canvas/Dialogs/ObjectiveDialog"');
  await tap(page, 'Canvas/Dialogs/ObjectiveDialog/Card/OK',
            'expect inactive "Canvas/Dialogs/ObjectiveDialog"');

  // A finger held on the gas drives the car off once it stands on its wheels; the run then
  // ends as the finish line ends it.
  await web.until(page, 'expect field GamePlayScript Loader.wheelsOnGround == 4', 60);
  const lift = await web.press(page, 'Canvas/HudLayer/ControllerButtons/Gas');
  await web.until(page, 'expect field GamePlayScript Loader.speed > 5', 30);
  await lift();
  await web.query(page, 'call GamePlayScript LevelComplete');
  await web.until(page, 'expect scene "Game Over"\nexpect active "Canvas/Card/Complete"', 60);
  await tap(page, 'Canvas/Card/Garage', 'expect scene "Main Menu"');
  assert.deepStrictEqual(errors, []);
});
