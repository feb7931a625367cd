'use strict';
// Completes the static folder once the core is built: the page with the
// program's title, its window and the first frame the core gives for it; its
// script and stylesheet as files beside it (a server's own security policy of
// `default-src 'self'` admits those, where it would block them inline); the
// core's loader and .wasm, and the .wasm as a script for a page opened from
// disk; the one-file edition, quarvelle.html, with all of it inside; the web
// app manifest with the names of the desktop entry; and the service worker
// with the files to keep, the digest of each, and a cache name that changes
// whenever any of them does. The page's script, stylesheet and core carry the
// build in their names: no cache can pair one build's page with another's.
// The layout and the first frame are asked of the build's own copy of the
// core (TOOLS_CORE_DIR); the site gets the one that holds only what the page
// calls (CORE_DIR). Nothing depends on the time of the build. The terms the
// program and the parts of emscripten in its core come under go beside it in
// LICENSE.txt, and into the one-file edition as a comment.
//   node --no-experimental-fetch finish_site.js SOURCE_DIR CORE_DIR TOOLS_CORE_DIR SITE_DIR DESKTOP_ENTRY
//        VERSION LICENSE THIRD_PARTY_NOTICES
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [sourceDir, coreDir, toolsDir, site, desktopEntry, programVersion, licence, notices] = process.argv.slice(2);
const { escape, windowMarkup } = require(path.join(sourceDir, 'window_markup.js'));
const { colourHex } = require(path.join(sourceDir, 'drawing_orders.js'));

const read = (file) => fs.readFileSync(file, 'utf8');
const sha256 = (...parts) => parts.reduce((hash, part) => hash.update(part), crypto.createHash('sha256'));
const policyHash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// Fills the page's @NAME@ places; a function, so that no `$` in the texts is
// taken for a replacement pattern.
function fill(page, values) {
  return page.replace(/@([A-Z_]+)@/g, (place, name) => {
    if (!(name in values))
      throw new Error(`index.html: nothing for ${place}`);
    return values[name];
  });
}

// The text of an inline element must not close it early.
function inline(text, tag) {
  if (text.toLowerCase().includes('</' + tag))
    throw new Error(`cannot inline a text holding </${tag}>`);
  return text;
}

function desktopName(key) {
  const line = fs.readFileSync(desktopEntry, 'utf8').split('\n').find((l) => l.startsWith(key + '='));
  if (!line)
    throw new Error(`${desktopEntry} has no ${key}`);
  return line.slice(key.length + 1).trim();
}

// The device pixel ratios whose start-up picture the page carries: the
// usual screens and zoom levels. At any other ratio the page waits for the
// core to draw it.
const pictureRatios = [1, 1.1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 3];

// What the page shows before its core is ready, all from the core: the
// window (its markup and stylesheet) from the layout and the start-up entry,
// and for app.js the layout and the start-up picture at each of those
// ratios, in a data block where `<` is escaped so that no text can close it.
function firstFrame(core) {
  const layout = JSON.parse(core.layout());
  const entry = JSON.parse(core.start());
  const pictures = {};
  for (const ratio of pictureRatios)
    pictures[ratio] = { side: core.redraw(ratio), orders: Array.from(core.orders()) };
  return { layout, window: windowMarkup(layout, entry, pictures[1]), data: { layout, pictures } };
}

// The core's .wasm as a script: what a page opened from disk can load.
const wasmScript = (bytes) => `self.quarvelleWasm = '${bytes.toString('base64')}';\n`;

const policy = (rules) => Object.entries(rules).map(([name, sources]) => [name, ...sources].join(' ')).join('; ');

// The page's own words (page/texts.json): what the markup says until the
// page's script runs and takes it away, seen only where the script never
// runs (blocked by the server's security policy, cut off in an unfinished
// upload, or JavaScript turned off; style.css shows it after a moment, not
// on a page that is merely still arriving); the reasons the core could not
// be loaded, of which the script shows one; and the offline note's causes,
// for the script in the first frame's data.
const texts = JSON.parse(read(path.join(sourceDir, 'page', 'texts.json')));
const paragraphs = (lines) => lines.map((line) => `<p>${escape(line)}</p>`).join('\n');
const reasons = (failures) => Object.entries(failures)
  .map(([reason, text]) => `<p data-reason="${escape(reason)}">${escape(text)}</p>`).join('\n');

// The page's script, its parts in order: each defines what the later ones
// use, and app.js puts them together. Plain scripts, not modules: a page
// opened from disk may load no module.
const pageScripts = ['drawing_orders.js', 'page/failures.js', 'page/display.js', 'page/room.js', 'page/bar.js',
  'page/fingers.js', 'page/captions.js', 'page/panel.js', 'page/loader.js', 'page/offline.js', 'app.js'];

// Files of an earlier build left in the folder: the folder holds one build.
const ofABuild = /^(quarvelle|page)-[0-9a-f]{16}\.(js|wasm|wasm\.js|css)$/;

{
  const frame = firstFrame(require(path.resolve(toolsDir, 'quarvelle.js'))());
  const style = read(path.join(sourceDir, 'style.css')) + frame.window.css + '\n';
  const script = pageScripts.map((file) => read(path.join(sourceDir, file))).join('');
  const loader = read(path.join(coreDir, 'quarvelle.js'));
  const wasm = fs.readFileSync(path.join(coreDir, 'quarvelle.wasm'));
  const bytes = wasmScript(wasm);
  // The core's rule for the window's place in the room, which places the
  // first frame: in that frame's data.
  const room = fs.readFileSync(path.join(coreDir, 'quarvelle_room.wasm'));
  frame.data.room = room.toString('base64');
  frame.data.offlineTexts = texts.offline;
  const build = sha256(style, script, loader, wasm, room).digest('hex').slice(0, 16);
  const files = {
    style: `page-${build}.css`, script: `page-${build}.js`,
    loader: `quarvelle-${build}.js`, wasm: `quarvelle-${build}.wasm`, wasmScript: `quarvelle-${build}.wasm.js`,
  };
  const terms = `Quarvelle ${programVersion}\n\n${read(licence)}\n\n${read(notices)}`;
  if (terms.includes('--'))
    throw new Error('the licence texts cannot go in an HTML comment: they hold "--"');
  fs.writeFileSync(path.join(site, 'LICENSE.txt'), terms);
  const template = read(path.join(sourceDir, 'index.html'));
  const page = (edition, data, rules, links) => fill(template, {
    POLICY: policy({ ...rules, 'object-src': ["'none'"], 'base-uri': ["'none'"], 'form-action': ["'none'"] }),
    BUILD: build,
    TITLE: escape(frame.layout.title),
    LINKS: links,
    HEAD: edition.head,
    NOT_STARTED: paragraphs(edition.notStarted),
    FAILURES: reasons(texts.failure),
    WINDOW: frame.window.html,
    FIRST_FRAME: JSON.stringify({ ...data, build }).replace(/</g, '\\u003c'),
    SCRIPT: edition.scripts,
  });

  // The site: the page fetches its core from beside it once its first
  // frame is shown. The manifest and the home-screen icon are needed for
  // installing, not for that frame: app.js puts them in place later.
  for (const file of fs.readdirSync(site).filter((name) => ofABuild.test(name)))
    fs.unlinkSync(path.join(site, file));
  fs.writeFileSync(path.join(site, files.style), style);
  fs.writeFileSync(path.join(site, files.script), script);
  fs.writeFileSync(path.join(site, files.loader), loader);
  fs.writeFileSync(path.join(site, files.wasm), wasm);
  fs.writeFileSync(path.join(site, files.wasmScript), bytes);
  fs.writeFileSync(path.join(site, 'index.html'), page({
    // The script runs once the page is read, and nothing is shown before it
    // has run: the window appears in one go, and the browser neither lays
    // out nor paints the message that stands in for it meanwhile.
    head: `<link rel="stylesheet" href="${files.style}">\n<script src="${files.script}" defer blocking="render"></script>`,
    scripts: '',
    notStarted: texts.notStarted.site,
  }, { ...frame.data, files: { loader: files.loader, wasm: files.wasm, wasmScript: files.wasmScript } }, {
    'default-src': ["'self'"],
    'script-src': ["'self'", "'wasm-unsafe-eval'"],
    'style-src': ["'self'"],
    'img-src': ["'self'"],
  }, [
    '<link rel="icon" href="icon.svg" type="image/svg+xml">',
    '<template id="shown-later">',
    '<link rel="manifest" href="manifest.webmanifest">',
    '<link rel="apple-touch-icon" href="apple-touch-icon.png">',
    '</template>',
  ].join('\n')));

  // The one-file edition: the whole program in one page that asks nothing
  // of any address, for a copy opened from disk, an e-mail or a learning
  // platform's file store; inline, so admitted by the hashes of its parts.
  // Its core stands after the page's script, so that the first frame does
  // not wait for it.
  const inlineScripts = [script, loader, bytes];
  const oneFile = page({
    head: `<style>${inline(style, 'style')}</style>`,
    scripts: '\n' + inlineScripts.map((text) => `<script>${inline(text, 'script')}</script>`).join('\n'),
    notStarted: texts.notStarted.oneFile,
  }, { ...frame.data, coreInFile: true }, {
    'default-src': ["'none'"],
    'script-src': ["'wasm-unsafe-eval'", ...inlineScripts.map(policyHash)],
    'style-src': [policyHash(style)],
    'img-src': ['data:'],
  }, '<link rel="icon" href="data:,">');
  fs.writeFileSync(path.join(site, 'quarvelle.html'), oneFile.replace('<!DOCTYPE html>\n',
    (doctype) => `${doctype}<!--\n${terms}-->\n`));

  const manifest = {
    // One app wherever the site stands on its host, named as the desktop
    // entry is (relative ids stand on the host's root).
    id: '/' + path.basename(desktopEntry, '.desktop'),
    lang: 'ja',
    version: programVersion,
    name: desktopName('Name[ja]'),
    short_name: desktopName('Name'),
    description: desktopName('Comment[ja]'),
    start_url: './',
    scope: './',
    // Opened from the home screen or the app list, it fills the screen (or
    // its window, where the system gives it none) as on the board.
    display: 'fullscreen',
    background_color: colourHex(frame.layout.windowColour),
    theme_color: colourHex(frame.layout.windowColour),
    icons: [
      { src: 'icon-192.png', sizes: '192x192', type: 'image/png' },
      { src: 'icon-512.png', sizes: '512x512', type: 'image/png' },
      { src: 'icon.svg', sizes: 'any', type: 'image/svg+xml' },
      // Within the circle any mask keeps, on its ground to the edges (CMakeLists.txt).
      { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  };
  fs.writeFileSync(path.join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

  // The worker keeps what a visit loads, each file with the digest of its
  // bytes; its cache is named after all of them and the worker itself, so
  // that any change makes a new build.
  const notKept = new Set(['sw.js', 'quarvelle.html', 'LICENSE.txt', files.wasmScript]);
  const kept = fs.readdirSync(site).filter((file) => !notKept.has(file)).sort();
  const digest = (file) => sha256(fs.readFileSync(path.join(site, file))).digest('hex');
  const keptFiles = [['./', digest('index.html')], ...kept.map((file) => [file, digest(file)])];
  const workerTemplate = read(path.join(sourceDir, 'sw.js'));
  const version = sha256(JSON.stringify(keptFiles), workerTemplate).digest('hex');
  const worker = fill(workerTemplate, { VERSION: version.slice(0, 16), FILES: JSON.stringify(keptFiles) });
  fs.writeFileSync(path.join(site, 'sw.js'), worker);
}
