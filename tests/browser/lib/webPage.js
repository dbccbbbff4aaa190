'use strict';
// What the browser tools share: a server for build-web/ on 127.0.0.1, Debian's Chromium
// driven through playwright-core, the page's address for a command line, and a run of the game
// in the page that hands back its output and exit code.
const fs = require('fs');
const http = require('http');
const path = require('path');

const root = path.resolve(__dirname, '..', '..', '..');
const buildDir = process.env.WB_WEB_BUILD || path.join(root, 'build-web');
const nativeGame = process.env.WB_NATIVE_GAME || path.join(root, 'build', 'wavebreak');

// For a test that compares with the native game: false (and the test skipped) when it is not
// built, which fails instead in CI.
function haveNativeGame(t) {
  if (fs.existsSync(nativeGame)) return true;
  if (process.env.CI === 'true') throw new Error(`${nativeGame} is missing: build the release preset`);
  t.skip(`${nativeGame} is missing: build the release preset to compare`);
  return false;
}

function playwright() {
  try {
    return require('playwright-core');
  } catch {
    throw new Error('playwright-core is not installed: run npm ci --prefix tests/browser ' +
                    '(PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1; Debian\'s chromium is used)');
  }
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.data': 'application/octet-stream',
};

// Serves build-web/ (or the page directory `serve` last named, on the same address, as a
// server does after a deployment) and, at the addresses in `files` (URL path -> host path), the
// files the page's command line names. A host directory is answered as one (inode/directory),
// a file that cannot be read with 403, so the page can show the game what the host file system
// holds. `requests` counts the requests for each path.
function startServer(files = new Map()) {
  let pageDir = buildDir;
  const requests = new Map();
  const server = http.createServer((request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    requests.set(urlPath, (requests.get(urlPath) || 0) + 1);
    let file = files.get(urlPath);
    if (file === undefined) {
      file = path.join(pageDir, path.normalize(urlPath === '/' ? '/index.html' : urlPath));
      if (!file.startsWith(pageDir + path.sep)) file = null;
    }
    let stat = null;
    try {
      stat = file && fs.statSync(file);
    } catch {}
    if (!stat) {
      response.writeHead(404).end();
    } else if (stat.isDirectory()) {
      response.writeHead(200, {'Content-Type': 'inode/directory'}).end();
    } else {
      fs.readFile(file, (error, data) => {
        if (error) return response.writeHead(403).end();
        response.writeHead(200, {
          'Content-Type': types[path.extname(file)] || 'application/octet-stream',
          'Cache-Control': 'no-cache',
        }).end(data);
      });
    }
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({
      port: server.address().port,
      requests,
      serve: dir => { pageDir = path.resolve(dir); },
      // Also ends the connections a browser keeps open, so the address is gone at once.
      close: () => new Promise(done => {
        server.close(done);
        server.closeAllConnections();
      }),
    }));
  });
}

// Headless Chromium with software WebGL 2; as root it needs --no-sandbox.
async function launchBrowser(options = {}) {
  // A container's /dev/shm is often too small for Chromium.
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-dev-shm-usage',
                ...(options.args || [])];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const launch = {executablePath: process.env.WB_CHROMIUM || '/usr/bin/chromium', args};
  if (options.userDataDir)
    return playwright().chromium.launchPersistentContext(options.userDataDir,
                                                         {...launch, ...options.context});
  return playwright().chromium.launch(launch);
}

// Chromium as its own process on a profile directory, as a person's browser is, so a test can
// end it as a person does (close) or as a phone's system does (SIGKILL) and start it again on
// the same profile. Playwright drives it over its debugging port; `context` is the profile's.
async function startChromium(userDataDir) {
  const {spawn} = require('child_process');
  const args = ['--headless', '--remote-debugging-port=0', `--user-data-dir=${userDataDir}`,
                '--no-first-run', '--no-default-browser-check', '--enable-unsafe-swiftshader',
                '--use-angle=swiftshader', '--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // Its own process group, so a kill ends its helper processes too: one left behind would
  // still write into the profile that the test then removes.
  const child = spawn(process.env.WB_CHROMIUM || '/usr/bin/chromium', [...args, 'about:blank'],
                      {stdio: ['ignore', 'ignore', 'pipe'], detached: true});
  const killGroup = () => {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch (e) {
      if (e.code !== 'ESRCH') throw e;
    }
  };
  process.once('exit', killGroup);
  const exited = new Promise(resolve => child.once('exit', resolve));
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`Chromium did not start:\n${text}`)), 60000);
    child.stderr.on('data', chunk => {
      text += chunk;
      const m = /DevTools listening on (ws:\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    child.once('exit', code => reject(new Error(`Chromium ended (${code}) before it started:\n${text}`)));
  });
  child.stderr.resume();
  const browser = await playwright().chromium.connectOverCDP(endpoint);
  return {
    context: browser.contexts()[0],
    // As a person closes it: the browser writes out what it holds and ends.
    close: async () => {
      const cdp = await browser.newBrowserCDPSession();
      await cdp.send('Browser.close').catch(() => {});
      await exited;
      killGroup();  // a helper process that outlives the browser
    },
    kill: async () => {
      killGroup();
      await exited;
    },
  };
}

// The page's address for a command line: one `arg` parameter per word, in order.
function pageUrl(port, args = []) {
  const query = args.map(a => 'arg=' + encodeURIComponent(a)).join('&');
  return `http://127.0.0.1:${port}/index.html${query ? '?' + query : ''}`;
}

// The address the page fetches a command-line file from: the path as given, resolved against
// the page's address (index.html at the server's root).
function fileUrlPath(file) {
  const encoded = file.split('/').map(encodeURIComponent).join('/');
  return decodeURIComponent(new URL(encoded, 'http://host/index.html').pathname);
}

// Whether a console message is the game's own output (Module.print and printErr in the
// page), not the browser's (a failed request, a WebGL warning).
function isGameOutput(message, page) {
  const url = message.location().url;
  return (message.type() === 'log' || message.type() === 'error') &&
         url.split('?')[0] === page.url().split('?')[0];
}

// Follows the game's output on a page: `out` gets stdout lines, `err` stderr lines.
function followOutput(page, out, err) {
  page.on('console', message => {
    if (isGameOutput(message, page)) (message.type() === 'log' ? out : err)(message.text());
  });
  page.on('pageerror', error => err(`browser: the page threw: ${error.message}`));
}

// Waits until the game in the page has ended; returns its exit code, or 1 when the page
// aborted or threw.
async function exitCode(page) {
  await page.waitForFunction(() => {
    if (!window.Module) throw new Error(document.getElementById('status').textContent);
    return Module.exitCode !== undefined || Module.abortReason !== undefined;
  }, null, {timeout: 0, polling: 100});
  return page.evaluate(() => Module.abortReason !== undefined
                                 ? {code: 1, abort: String(Module.abortReason)}
                                 : {code: Module.exitCode});
}

// Runs a scenario line (or several) on the game running in the page; returns what it printed.
async function query(page, text) {
  return page.evaluate(t => Module.ccall('wavebreak_query', 'string', ['string'], [t]), text);
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Polls scenario expectations on the running game until all of them hold; throws with the
// last reply after `seconds` of real time.
async function until(page, expectations, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let reply = '';
  for (;;) {
    reply = await page.evaluate(t => window.Module && Module.calledRun
                                         ? Module.ccall('wavebreak_query', 'string', ['string'], [t])
                                         : 'the game has not started\n', expectations);
    if (/^[1-9]\d* passed, 0 failed$/m.test(reply)) return;
    if (Date.now() > deadline)
      throw new Error(`waited ${seconds} s for:\n${expectations}\nlast reply:\n${reply}`);
    await sleep(100);
  }
}

// The centre of a widget in the page's CSS pixels, from the game's own layout (`print rect`,
// in the screen's device pixels) and where the canvas sits on the page.
async function centreOf(page, path) {
  const reply = await query(page, `print rect "${path}"`);
  const m = / (\S+) (\S+) (\S+) (\S+) of (\S+) x (\S+)$/m.exec(reply);
  if (!m) throw new Error(`no rectangle for ${path}: ${reply}`);
  const [x, y, w, h, screenW, screenH] = m.slice(1).map(Number);
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return {x: box.left + (x + w / 2) * box.width / screenW,
          y: box.top + (y + h / 2) * box.height / screenH};
}

// A finger on a widget: down, held for `holdMs` (a tap is held for a frame or two, so the game
// sees the press), then up, through the browser's own touch input.
async function touch(page, path, holdMs = 60) {
  const lift = await press(page, path);
  await sleep(holdMs);
  await lift();
}

// A finger put down on a widget and kept there; returns the function that lifts it.
async function press(page, path) {
  const at = await centreOf(page, path);
  const cdp = await page.context().newCDPSession(page);
  const point = {x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1};
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  return async () => {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await cdp.detach();
  };
}

module.exports = {root, buildDir, nativeGame, haveNativeGame, startServer, launchBrowser, startChromium, pageUrl, fileUrlPath,
                  followOutput, exitCode, query, sleep, until, centreOf, touch, press};
