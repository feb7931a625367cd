'use strict';
// Completes the static folder once the core is built: the page with the
// program's title (asked of the core itself), its window and the first frame
// the core gives for it, and its style and script inline (the security
// policy admits these by their hashes, nothing else inline); the core's
// loader and .wasm beside it; the web app manifest with the names of the
// desktop entry; and the service worker with the list of files to keep and a
// cache name that changes whenever any of them does.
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

{
  const core = require(path.resolve(coreDir, 'quarvelle.js'))();
  const frame = firstFrame(core);
  const style = inline(read(path.join(sourceDir, 'style.css')) + frame.window.css + '\n', 'style');
  // One script, at the end: a script that runs before the page is read to
  // the end gives the browser a moment to show a frame without the window.
  const script = inline(read(path.join(sourceDir, 'app.js')), 'script');
  const page = fill(read(path.join(sourceDir, 'index.html')), {
    TITLE: escape(frame.layout.title),
    STYLE: style,
    WINDOW: frame.window.html,
    FIRST_FRAME: JSON.stringify(frame.data).replace(/</g, '\\u003c'),
    SCRIPT: script,
    STYLE_HASHES: policyHash(style),
    SCRIPT_HASHES: policyHash(script),
  });
  fs.writeFileSync(path.join(site, 'index.html'), page);
  for (const file of ['quarvelle.js', 'quarvelle.wasm']) {
    fs.copyFileSync(path.join(coreDir, file), path.join(site, file));
    fs.chmodSync(path.join(site, file), 0o644);
  }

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

  const kept = fs.readdirSync(site).filter((file) => file !== 'sw.js').sort();
  const hash = crypto.createHash('sha256');
  for (const file of kept)
    hash.update(file).update(fs.readFileSync(path.join(site, file)));
  const worker = fs.readFileSync(path.join(sourceDir, 'sw.js'), 'utf8')
    .replace('@VERSION@', hash.digest('hex').slice(0, 16))
    .replace('@FILES@', JSON.stringify(['./', ...kept]));
  fs.writeFileSync(path.join(site, 'sw.js'), worker);
}
