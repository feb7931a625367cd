'use strict';
// Completes the static folder once the core is built: the page with the
// program's title (asked of the core itself), its window and the first frame
// the core gives for it, and its style and script inline (the security
// policy admits these by their hashes, nothing else inline); the core's
// loader and .wasm beside it, and the .wasm as a script for a page opened
// from disk; the one-file edition, quarvelle.html, with the core inside; the
// web app manifest with the names of the desktop entry; and the service
// worker with the files to keep, the digest of each, and a cache name that
// changes whenever any of them does.
//   node --no-experimental-fetch finish_site.js SOURCE_DIR CORE_DIR SITE_DIR DESKTOP_ENTRY
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [sourceDir, coreDir, site, desktopEntry] = process.argv.slice(2);
const { escape, windowMarkup } = require(path.join(sourceDir, 'window_markup.js'));

const read = (file) => fs.readFileSync(file, 'utf8');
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
  return { layout, window: windowMarkup(layout, entry), data: { layout, pictures } };
}

// The core's .wasm as a script: what a page opened from disk can load.
const wasmScript = (bytes) => `self.quarvelleWasm = '${bytes.toString('base64')}';\n`;

const policy = (rules) => Object.entries(rules).map(([name, sources]) => [name, ...sources].join(' ')).join('; ');

{
  const core = require(path.resolve(coreDir, 'quarvelle.js'))();
  const frame = firstFrame(core);
  const style = inline(read(path.join(sourceDir, 'style.css')) + frame.window.css + '\n', 'style');
  // One script, at the end: a script that runs before the page is read to
  // the end gives the browser a moment to show a frame without the window.
  const script = inline(read(path.join(sourceDir, 'app.js')), 'script');
  const loader = read(path.join(coreDir, 'quarvelle.js'));
  const wasm = fs.readFileSync(path.join(coreDir, 'quarvelle.wasm'));
  const template = read(path.join(sourceDir, 'index.html'));
  const page = (data, rules, links, coreScripts) => fill(template, {
    POLICY: policy({ ...rules, 'object-src': ["'none'"], 'base-uri': ["'none'"], 'form-action': ["'none'"] }),
    TITLE: escape(frame.layout.title),
    LINKS: links,
    STYLE: style,
    WINDOW: frame.window.html,
    FIRST_FRAME: JSON.stringify(data).replace(/</g, '\\u003c'),
    SCRIPT: script,
    CORE: coreScripts.map((text) => `<script>${inline(text, 'script')}</script>`).join('\n'),
  });

  // The site: the page fetches its core from beside it once its first
  // frame is shown. The manifest and the home-screen icon are needed for
  // installing, not for that frame: app.js puts them in place later.
  fs.writeFileSync(path.join(site, 'index.html'), page(frame.data, {
    'default-src': ["'self'"],
    'script-src': ["'self'", "'wasm-unsafe-eval'", policyHash(script)],
    'style-src': ["'self'", policyHash(style)],
    'img-src': ["'self'"],
  }, [
    '<link rel="icon" href="icon.svg" type="image/svg+xml">',
    '<template id="shown-later">',
    '<link rel="manifest" href="manifest.webmanifest">',
    '<link rel="apple-touch-icon" href="apple-touch-icon.png">',
    '</template>',
  ].join('\n'), []));
  for (const file of ['quarvelle.js', 'quarvelle.wasm']) {
    fs.copyFileSync(path.join(coreDir, file), path.join(site, file));
    fs.chmodSync(path.join(site, file), 0o644);
  }
  const bytes = wasmScript(wasm);
  fs.writeFileSync(path.join(site, 'quarvelle.wasm.js'), bytes);

  // The one-file edition: the whole program in one page that asks nothing
  // of any address, for a copy opened from disk, an e-mail or a learning
  // platform's file store. Its core stands after the page's script, so
  // that the first frame does not wait for it.
  fs.writeFileSync(path.join(site, 'quarvelle.html'), page({ ...frame.data, coreInFile: true }, {
    'default-src': ["'none'"],
    'script-src': ["'wasm-unsafe-eval'", policyHash(script), policyHash(loader), policyHash(bytes)],
    'style-src': [policyHash(style)],
    'img-src': ['data:'],
  }, '<link rel="icon" href="data:,">', [loader, bytes]));

  const manifest = {
    lang: 'ja',
    name: desktopName('Name[ja]'),
    short_name: desktopName('Name'),
    description: desktopName('Comment[ja]'),
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#' + (frame.layout.windowColour | 0x1000000).toString(16).slice(1),
    icons: [
      { src: 'icon-192.png', sizes: '192x192', type: 'image/png' },
      { src: 'icon-512.png', sizes: '512x512', type: 'image/png' },
      { src: 'icon.svg', sizes: 'any', type: 'image/svg+xml' },
    ],
  };
  fs.writeFileSync(path.join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

  // The worker keeps what a visit loads, each file with the digest of its
  // bytes; its cache is named after all of them and the worker itself, so
  // that any change makes a new build.
  const notKept = new Set(['sw.js', 'quarvelle.html', 'quarvelle.wasm.js']);
  const kept = fs.readdirSync(site).filter((file) => !notKept.has(file)).sort();
  const digest = (file) => crypto.createHash('sha256').update(fs.readFileSync(path.join(site, file))).digest('hex');
  const files = [['./', digest('index.html')], ...kept.map((file) => [file, digest(file)])];
  const workerTemplate = read(path.join(sourceDir, 'sw.js'));
  const version = crypto.createHash('sha256').update(JSON.stringify(files)).update(workerTemplate).digest('hex');
  const worker = fill(workerTemplate, { VERSION: version.slice(0, 16), FILES: JSON.stringify(files) });
  fs.writeFileSync(path.join(site, 'sw.js'), worker);
}
