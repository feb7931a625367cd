'use strict';
// core_facts for the web build: the same JSON, from the build's own wasm copy
// of the core (core_tools/), for the page's tests in a tree without a native
// build.
//   node --no-experimental-fetch core_facts.js CORE_TOOLS_DIR [QUERY…]
const path = require('path');

const [coreDir, ...queries] = process.argv.slice(2);
if (!coreDir) {
  process.stderr.write('usage: core_facts.js CORE_TOOLS_DIR [QUERY…]\n');
  process.exit(2);
}
if (queries.some((q) => q === '' || /\s/.test(q))) {
  process.stderr.write('core_facts: a query holds no spaces\n');
  process.exit(2);
}
const facts = require(path.resolve(coreDir, 'quarvelle.js'))().facts(queries.join(' '));
if (!facts) {
  process.stderr.write(`core_facts: cannot read the queries "${queries.join(' ')}"\n`);
  process.exit(2);
}
process.stdout.write(facts + '\n');
