'use strict';
// Completes the static folder once the core is built: the page with the
// program's title (asked of the core itself), the web app manifest with the
// names of the desktop entry, and the service worker with the list of files
// to keep and a cache name that changes whenever any of them does.
//   node --no-experimental-fetch finish_site.js SOURCE_DIR SITE_DIR DESKTOP_ENTRY
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [sourceDir, site, desktopEntry] = process.argv.slice(2);

function desktopName(key) {
  const line = fs.readFileSync(desktopEntry, 'utf8').split('\n').find((l) => l.startsWith(key + '='));
  if (!line)
    throw new Error(`${desktopEntry} has no ${key}`);
  return line.slice(key.length + 1).trim();
}

require(path.resolve(site, 'quarvelle.js'))().then((core) => {
  const layout = JSON.parse(core.layout());
  const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  const page = fs.readFileSync(path.join(sourceDir, 'index.html'), 'utf8').replace('@TITLE@', escape(layout.title));
  fs.writeFileSync(path.join(site, 'index.html'), page);

  const manifest = {
    lang: 'ja',
    name: desktopName('Name[ja]'),
    short_name: desktopName('Name'),
    description: desktopName('Comment[ja]'),
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#' + (layout.windowColour | 0x1000000).toString(16).slice(1),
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
});
