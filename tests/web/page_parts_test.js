'use strict';
// The page's script's choices that need no browser, under node: which
// carried picture stands in and at what size, the captions' shrinking, and
// which failure and offline note a browser's or server's answer gives,
// in the page's own words (texts.json).
//   node --test page_parts_test.js
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');

const page = path.join(__dirname, '..', '..', 'src', 'web', 'page');
const room = require(path.join(page, 'room.js'));
const captions = require(path.join(page, 'captions.js'));
const failures = require(path.join(page, 'failures.js'));
const texts = JSON.parse(fs.readFileSync(path.join(page, 'texts.json'), 'utf8'));

test('the carried picture for a ratio: its own, the nearest larger, else the largest', () => {
  // Keys as the first frame's JSON has them; 10 after 2 as numbers, not as text.
  const pictures = Object.fromEntries(['1', '1.25', '2', '10'].map((r) => [r, { ratio: r }]));
  for (const [wanted, got] of [[1, '1'], [0.5, '1'], [1.1, '1.25'], [1.25, '1.25'], [2.0001, '10'], [3, '10'],
    [10, '10'], [16, '10']])
    assert.equal(room.carriedPicture(pictures, wanted).ratio, got, `ratio ${wanted}`);
});

test('a carried picture is drawn down to the surface, never up', () => {
  for (const [side, width, ratio, drawn] of [[600, 300, 1.5, 450], [600, 300, 2, 600], [600, 300, 3, 600],
    [330, 300, 1.1, 330], [500, 331, 1.25, 414]])
    assert.equal(room.carriedSide(side, width, ratio), drawn, `${side} at ${width} × ${ratio}`);
});

test('the window framed where the rule placed it, fractions kept', () => {
  const layout = { width: 100, height: 50 };
  assert.deepEqual(room.frame({ scale: 2, left: 8.5, top: 4.25 }, layout),
    { width: 208.5, height: 104.25, transform: 'translate(8.5px, 4.25px) scale(2)' });
  assert.deepEqual(room.frame({ scale: 0.5, left: 0, top: 10 }, layout),
    { width: 50, height: 35, transform: 'translate(0px, 10px) scale(0.5)' });
});

test('a caption shrinks by the share it lacks, in its tighter direction; one that fits or is hidden stays', () => {
  const size = (offsetWidth, clientWidth, scrollWidth, clientHeight, scrollHeight) =>
    ({ offsetWidth, clientWidth, scrollWidth, clientHeight, scrollHeight });
  for (const [what, box, shrink] of [
    ['fits', size(100, 100, 100, 20, 20), 1],
    ['hidden, not laid out', size(0, 0, 0, 0, 0), 1],
    ['twice as wide as its box', size(100, 100, 200, 20, 20), 0.5],
    ['too tall more than too wide', size(100, 100, 125, 20, 40), 0.5],
    ['too wide more than too tall', size(100, 90, 120, 20, 25), 0.75],
  ])
    assert.equal(captions.shrinkOf(box), shrink, what);
  assert.equal(captions.shrunkBox(100, 20, 1), null);
  assert.deepEqual(captions.shrunkBox(100, 20, 0.5), { width: '200px', height: '40px', transform: 'scale(0.5)' });
});

test('a script that would not load: the reason from where the page came and what the server answers', () => {
  for (const [what, fromDisk, answer, reason, detail] of [
    ['from disk', true, null, 'disk', 'x.js: not beside the page'],
    ['served, no answer', false, null, 'network', 'x.js: no answer'],
    ['served, missing', false, { ok: false, status: 404 }, 'server', 'x.js: 404'],
    ['served, there but not runnable', false, { ok: true, status: 200 }, 'server', 'x.js: not runnable'],
  ]) {
    const error = failures.scriptFailure('x.js', fromDisk, answer);
    assert.deepEqual([error.reason, error.message, error.reload], [reason, detail, false], what);
  }
});

test('a core that would not compile: the policy where the browser names it, else the server or the disk', () => {
  const told = failures.failure('network', 'c.wasm: no answer');
  assert.equal(failures.compileFailure(told, 'c.wasm', false, true), told, 'a failure already told stays');
  for (const [what, message, fromDisk, reported, reason, reload] of [
    ['the error names the policy', "Refused to compile because 'unsafe-eval' is not allowed", false, false,
      'policy', true],
    ['the error names CSP', 'WebAssembly.compile(): Wasm code generation disallowed by CSP', false, false,
      'policy', true],
    ['a violation was reported', 'CompileError: bad magic', false, true, 'policy', true],
    ['not a core, served', 'CompileError: expected magic word', false, false, 'server', false],
    ['not a core, from disk', 'CompileError: expected magic word', true, false, 'disk', false],
  ]) {
    const error = failures.compileFailure(new Error(message), 'c.wasm', fromDisk, reported);
    assert.deepEqual([error.reason, error.reload], [reason, reload], what);
    assert.ok(error.message.startsWith('c.wasm: ') && error.message.includes(message), what);
  }
});

test('every reason the page can fail for has its message', () => {
  // Those it names in its parts, and those the choices above give.
  const reasons = new Set(['server']); // the page's own when an error carries none
  for (const file of fs.readdirSync(page).filter((name) => name.endsWith('.js')))
    for (const [, reason] of fs.readFileSync(path.join(page, file), 'utf8').matchAll(/failure\('(\w+)'/g))
      reasons.add(reason);
  for (const fromDisk of [true, false]) {
    for (const answer of [null, { ok: false, status: 404 }, { ok: true, status: 200 }])
      reasons.add(failures.scriptFailure('x.js', fromDisk, answer).reason);
    for (const reported of [true, false])
      reasons.add(failures.compileFailure(new Error('x'), 'c.wasm', fromDisk, reported).reason);
  }
  assert.ok(reasons.has('browser') && reasons.has('policy') && reasons.has('disk'), [...reasons].join(' '));
  for (const reason of reasons)
    assert.ok(texts.failure[reason], `no message for ${reason}`);
});

test("the offline note's cause from what the browser and the server answered", () => {
  const o = texts.offline;
  const served = (type, more = {}) => ({ ok: true, redirected: false, status: 200, type, ...more });
  const named = (name) => Object.assign(new Error('words of the browser'), { name });
  const script = 'text/javascript; charset=utf-8';
  for (const [what, got, want] of [
    ['plain http', failures.whyNoWorker(o, false, null), o.notSecure],
    ['plain http, asking for workers threw', failures.whyNoWorker(o, false, named('SecurityError')), o.notSecure],
    ['secure, no workers in this window', failures.whyNoWorker(o, true, null), o.noWorkers],
    ['secure, asking for workers refused', failures.whyNoWorker(o, true, named('SecurityError')), o.storageRefused],
    ['sw.js never came', failures.whyRefused(o, null, named('TypeError')), o.workerNotArrived],
    ['sw.js missing', failures.whyRefused(o, { ok: false, status: 404, type: 'text/html' }, named('TypeError')),
      o.workerMissing.replace('{status}', '404')],
    ['sw.js redirected', failures.whyRefused(o, served(script, { redirected: true }), named('SecurityError')),
      o.workerRedirected],
    ['sw.js as text/plain', failures.whyRefused(o, served('text/plain; charset=utf-8'), named('SecurityError')),
      o.workerNotScript.replace('{type}', 'text/plain')],
    ['sw.js without a type', failures.whyRefused(o, served(null), named('SecurityError')),
      o.workerNotScript.replace('{type}', o.noType)],
    ['sw.js as JavaScript, refused for storage (Firefox)',
      failures.whyRefused(o, served(script), named('SecurityError')), o.storageRefused],
    ['sw.js as JavaScript, refused for storage (Chromium)',
      failures.whyRefused(o, served(script), named('NotSupportedError')), o.storageRefused],
    ['sw.js as JavaScript, and still failing', failures.whyRefused(o, served(script), named('TypeError')),
      o.workerFailed],
    ['keeping: the quota full', failures.whyNotKept(o, named('QuotaExceededError')), o.storageFull],
    ['keeping: storage refused', failures.whyNotKept(o, named('SecurityError')), o.storageRefused],
    ['keeping: a file not of the build', failures.whyNotKept(o, named('Error')), o.filesIncomplete],
    ['keeping: the worker said nothing', failures.whyNotKept(o, undefined), o.filesIncomplete],
  ]) {
    assert.equal(got, want, what);
    const note = failures.offlineNote(o, got);
    assert.ok(!/[{}]/.test(note) && note.startsWith(o.lead), `${what}: ${note}`);
  }
  assert.ok(failures.whyRefused(o, { ok: false, status: 404 }, null).includes('404'));
  assert.ok(failures.whyRefused(o, served('text/plain'), null).includes('text/plain'));
  // Storage is the browser's: its causes do not send IT to the server.
  for (const cause of [o.storageFull, o.storageRefused])
    assert.ok(!cause.includes('サーバー') && !cause.includes('sw.js'), cause);
});
