'use strict';
// The core's lesson panel for the page's room after a lesson's keys, from
// the build's own core: what the page's panel must show and give screen
// readers.
//   node --no-experimental-fetch panel_answer.js TOOLS_CORE_DIR WIDTH HEIGHT RATIO KEY...
const path = require('path');

const [tools, width, height, ratio, ...keys] = process.argv.slice(2);
const core = require(path.resolve(tools, 'quarvelle.js'))();
core.start();
for (const key of keys)
  core.press(Number(key));
process.stdout.write(core.panel(Number(width), Number(height), Number(ratio)));
