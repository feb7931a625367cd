'use strict';
// Prints the transcripts of the lessons keyed by the script on standard input,
// one lesson a line, run in the build's own wasm copy of the core
// (core_tools/): the counterpart of the native lesson_transcript, for
// comparing the two builds.
//   node --no-experimental-fetch wasm_transcript.js CORE_DIR < script
const fs = require('fs');
const path = require('path');

const coreDir = process.argv[2];
if (!coreDir) {
  process.stderr.write('usage: wasm_transcript.js CORE_DIR < script\n');
  process.exit(2);
}
const lessons = fs.readFileSync(0, 'utf8').split('\n').filter((line) => line.trim() !== '');
const core = require(path.resolve(coreDir, 'quarvelle.js'))();
let out = '';
for (const script of lessons) {
  const transcript = core.transcript(script);
  if (!transcript) {
    process.stderr.write('wasm_transcript: the script holds a character that is no key\n');
    process.exit(2);
  }
  out += transcript;
}
process.stdout.write(out);
