'use strict';
// Keeps the page for offline use. Every copy of the site has its own offline
// copy, named after the worker's scope and the build: a school may run an
// older and a newer copy, or two teachers' copies, in folders of one server,
// and each must keep working when the network drops.
//
// A file is kept only when its bytes are the build's own (the build records
// a SHA-256 digest of each): a half-finished upload, an error page or a cut
// connection is never kept, and the installation fails, to be tried again
// on a later visit while the copy kept before goes on serving.
const build = '@VERSION@';
const files = @FILES@; // [address relative to the scope, hex digest of its bytes]
const prefix = `quarvelle ${self.registration.scope} `;
const cacheName = prefix + build;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// Fetched past the browser's own cache, checked, then kept.
const keep = (cache, [file, digest]) => fetch(new Request(file, { cache: 'reload' }))
  .then((response) => {
    if (!response.ok)
      throw new Error(`${file}: ${response.status}`);
    return response.clone().arrayBuffer()
      .then((bytes) => crypto.subtle.digest('SHA-256', bytes))
      .then((got) => {
        if (hex(got) !== digest)
          throw new Error(`${file}: not the bytes of this build`);
        return cache.put(file, response);
      });
  });

self.addEventListener('install', (event) => {
  // Where the browser can, it takes the kept files straight from the cache,
  // without starting this worker: sooner. Addresses with a query are left
  // to the fetch handler below, which ignores the query.
  if (event.addRoutes) {
    const scope = new URL(self.registration.scope).pathname.replace(/[\\:*?+(){}]/g, '\\$&');
    event.waitUntil(event.addRoutes({
      condition: { urlPattern: new URLPattern({ pathname: scope + '*', search: '' }) },
      source: { cacheName },
    }).catch(() => {}));
  }
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all(files.map((file) => keep(cache, file))))
    .catch((error) => caches.delete(cacheName).then(() => { throw error; }))
    .then(() => self.skipWaiting()));
});

// Only this scope's older builds go: other copies on the server are theirs.
const dropOwn = (keepName) => caches.keys()
  .then((names) => Promise.all(names.filter((name) => name.startsWith(prefix) && name !== keepName)
    .map((name) => caches.delete(name))));

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOwn(cacheName).then(() => self.clients.claim()));
});

// The page could not start its core although this worker served it: the
// offline copy goes, so that the next reload comes from the server.
self.addEventListener('message', (event) => {
  if (event.data !== 'drop the offline copy')
    return;
  event.waitUntil(Promise.all([dropOwn(null), self.registration.unregister()])
    .catch(() => {})
    .then(() => event.ports[0] && event.ports[0].postMessage('dropped')));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  // Asked by name: opening the cache would make it anew once dropped.
  event.respondWith(caches.match(event.request, { cacheName, ignoreSearch: true })
    .then((cached) => cached || fetch(event.request)));
});
