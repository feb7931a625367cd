'use strict';
// The core the site ships holds the page's calls and nothing more; the
// build's own copy adds the layout, the transcripts and the facts, which the page never
// calls. Checked by the functions each loader takes from its .wasm (whose
// export names the size-optimised build shortens) and their count, and the
// shipped one by running it as the page would.
//   node --no-experimental-fetch core_exports.js SITE_DIR TOOLS_CORE_DIR
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const [site, tools] = process.argv.slice(2);
const one = (pattern) => {
  const found = fs.readdirSync(site).filter((name) => pattern.test(name));
  assert.strictEqual(found.length, 1, `${site}: files ${pattern}: ${found}`);
  return path.resolve(site, found[0]);
};
const taken = (loader) => [...new Set(fs.readFileSync(loader, 'utf8').match(/\b_(quarvelle_\w+|malloc|free)\b/g))]
  .map((name) => name.slice(1)).sort();
const exportCount = (wasm) => WebAssembly.Module.exports(new WebAssembly.Module(fs.readFileSync(wasm))).length;

const pageCalls = ['quarvelle_finger_cancel', 'quarvelle_finger_down', 'quarvelle_finger_up', 'quarvelle_order_count', 'quarvelle_orders', 'quarvelle_panel', 'quarvelle_paper_panel', 'quarvelle_press', 'quarvelle_redraw', 'quarvelle_start'];
const toolCalls = ['free', 'malloc', 'quarvelle_facts', 'quarvelle_layout', 'quarvelle_transcript'];
const shipped = taken(one(/^quarvelle-[0-9a-f]{16}\.js$/));
assert.deepStrictEqual(shipped, pageCalls, `the shipped core's loader takes ${shipped}`);
const own = taken(path.join(tools, 'quarvelle.js'));
assert.deepStrictEqual(own, [...pageCalls, ...toolCalls].sort(), `the build's own core's loader takes ${own}`);
const [shippedCount, ownCount] = [one(/^quarvelle-[0-9a-f]{16}\.wasm$/), path.join(tools, 'quarvelle.wasm')]
  .map(exportCount);
assert.strictEqual(ownCount - shippedCount, toolCalls.length,
  `the shipped .wasm exports ${shippedCount} functions, the build's own ${ownCount}`);

// The shipped loader and core, as the page starts them.
const core = require(one(/^quarvelle-[0-9a-f]{16}\.js$/))({
  instantiateWasm(imports, receive) {
    const module = new WebAssembly.Module(fs.readFileSync(one(/^quarvelle-[0-9a-f]{16}\.wasm$/)));
    const instance = new WebAssembly.Instance(module, imports);
    receive(instance);
    return instance.exports;
  },
});
assert.strictEqual(typeof core.layout, 'undefined', 'the shipped loader names the layout');
assert.strictEqual(typeof core.transcript, 'undefined', 'the shipped loader names the transcript');
assert.strictEqual(typeof core.facts, 'undefined', 'the shipped loader names the facts');
// Before start the core has no window: every other call is refused with an
// error naming it, rather than reading or writing memory that is no window's.
// Each export of the page's by its own name (with arguments a page would
// pass: key 10, ratio 1, finger 1), and under the names the page calls.
const notRefused = [];
const refused = (call, what, name) => {
  try {
    notRefused.push(`${what} answered ${call()}`);
  } catch (error) {
    if (!new RegExp(`^Error: ${name} before quarvelle_start`).test(String(error)))
      notRefused.push(`${what} threw ${error}`);
  }
};
const argumentsOf = {quarvelle_panel: [1280, 800, 1], quarvelle_paper_panel: [3], quarvelle_press: [10], quarvelle_redraw: [1], quarvelle_finger_down: [1, 10],
  quarvelle_finger_up: [1, 10], quarvelle_finger_cancel: [1]};
for (const name of pageCalls.filter((name) => name !== 'quarvelle_start')) {
  assert.strictEqual(typeof core[`_${name}`], 'function', `the shipped loader gives no ${name}`);
  refused(() => core[`_${name}`](...(argumentsOf[name] || [])), name, name);
}
for (const [call, what, name] of [[() => core.press(10), 'press', 'quarvelle_press'],
  [() => core.redraw(1), 'redraw', 'quarvelle_redraw'], [() => core.panel(1280, 800, 1), 'panel', 'quarvelle_panel'],
  [() => core.paperPanel(3), 'paperPanel', 'quarvelle_paper_panel'], [() => core.orders(), 'orders', 'quarvelle_orders'],
  [() => core.fingerDown(1, 10), 'fingerDown', 'quarvelle_finger_down'],
  [() => core.fingerUp(1, 10), 'fingerUp', 'quarvelle_finger_up'],
  [() => core.fingerCancel(1), 'fingerCancel', 'quarvelle_finger_cancel']]) {
  refused(call, what, name);
}
assert.deepStrictEqual(notRefused, [], 'calls before start not refused');
const entry = JSON.parse(core.start());
assert.ok(Array.isArray(entry.cells), 'no start-up entry');
JSON.parse(core.press(10));
// The surface's side, from the build's own copy of the core.
const side = JSON.parse(require(path.resolve(tools, 'quarvelle.js'))().layout()).plot.box[2];
assert.ok(core.redraw(1) === side && core.orders().length > 0, 'no picture at ratio 1');
// The printed sheet's panel: the band under the window at its own size, its
// numbers on the plane for the surface as drawn at the paper's ratio (the
// page paints them only on the surface they were worked out for).
const paperRatio = JSON.parse(require(path.resolve(tools, 'quarvelle.js'))().layout()).paper.ratio;
const paper = JSON.parse(core.paperPanel(paperRatio)).view;
assert.deepStrictEqual([paper.where, paper.panel.side, paper.scale, paper.panelScale, paper.panelLeft, paper.panelTop],
  ['paper', 'below', 1, 1, 0, 0], 'the paper panel is not the band under the window at its own size');
assert.strictEqual(paper.surfaceSide, core.redraw(paperRatio), "the paper panel's numbers are for another surface");
// Once started, the fingers are the core's: a finger lifted on the key it
// came down on presses it; one taken back by the browser presses nothing.
core.fingerDown(1, 10);
assert.strictEqual(core.fingerUp(1, 10), 10, 'a finger lifted on its key does not press it');
core.fingerDown(2, 4);
core.fingerCancel(2);
assert.strictEqual(core.fingerUp(2, 4), 0, 'a finger taken back still presses');
console.log('shipped core exports:', shipped.join(' '));
