'use strict';
// Keeps the page for offline use: everything is cached on the first visit
// and served from the cache. A new build brings a new cache name (a hash of
// its files): the new worker fills its cache, takes over, and deletes the
// caches of older builds.
const cacheName = 'quarvelle-@VERSION@';
const files = @FILES@;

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
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('quarvelle-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(event.request)));
});
