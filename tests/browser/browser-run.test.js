'use strict';
// tools/browser-run prints what the native game prints and exits as it does, for the paths a
// scenario can be given by (relative, through .., absolute, with characters an address must
// escape) and for the files it cannot read.
const test = require('node:test');
const assert = require('node:assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const web = require('./lib/webPage');

const browserRun = path.join(web.root, 'tools', 'browser-run');

function run(program, args, cwd) {
  const r = spawnSync(program, args, {cwd, encoding: 'utf8'});
  return {code: r.status, stdout: r.stdout, stderr: r.stderr};
}

test('browser-run prints and exits as the native game does', async t => {
  if (!web.haveNativeGame(t)) return;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'wavebreak-run-'));
  t.after(() => fs.rmSync(dir, {recursive: true}));
  fs.mkdirSync(path.join(dir, 'sub'));
  const failing = 'load "DemoSecond"\nexpect scene "DemoSecond"\n' +
                  'expect text "Canvas/Panel/Count" "7"\nexplode now\n';
  fs.writeFileSync(path.join(dir, 'failing.scenario'), failing);
  fs.writeFileSync(path.join(dir, 'odd name?#%.scenario'), failing);
  fs.writeFileSync(path.join(dir, 'empty.scenario'), '');
  const cases = [
    {args: ['--scenario', 'failing.scenario'], code: 1},
    {args: ['--scenario', '../' + path.basename(dir) + '/failing.scenario'], code: 1},
    {args: ['--scenario=' + path.join(dir, 'failing.scenario'), '--seed', '5'], code: 1},
    {args: ['--scenario', 'odd name?#%.scenario'], code: 1},
    {args: ['--scenario', 'empty.scenario'], code: 1},
    {args: ['--scenario', 'missing.scenario'], code: 2},
    {args: ['--scenario', 'sub'], code: 2},
    {args: ['--scenario'], code: 2},
  ];
  for (const c of cases) {
    await t.test(c.args.join(' '), () => {
      const native = run(web.nativeGame, c.args, dir);
      const inPage = run(browserRun, c.args, dir);
      assert.strictEqual(native.code, c.code, native.stdout + native.stderr);
      assert.deepStrictEqual(inPage, native);
    });
  }
});
