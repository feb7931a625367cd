'use strict';
// Keeps the page for offline use. Every copy of the site has its own offline
// copy, named after the worker's scope and the build: a school may run an
// older and a newer copy, or two teachers' copies, in folders of one server,
// and each must keep working when the network drops.
//
// A file is kept only when its bytes are the build's own (the build records
// a SHA-256 digest of each), as a whole answer (200) of the site's own
// origin: a half-finished upload, an error page, a part of a file or a cut
// connection is never kept, and the installation fails, to be tried again
// on a later visit while the copy kept before goes on serving. What is kept
// is the final answer, never a redirect: a host may answer the folder with
// a redirect to its index.html, and a kept redirect would break every later
// visit (a navigation may not be answered with one).
const build = '@VERSION@';
const files = @FILES@; // [address relative to the scope, hex digest of its bytes]
const prefix = `quarvelle ${self.registration.scope} `;
const cacheName = prefix + build;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// Fetched past the browser's own cache (redirects followed), checked, then
// kept as an answer of its own made of the checked bytes and the final
// answer's status and headers: no mark of a redirect stays on it.
const keep = (cache, [file, digest]) => fetch(new Request(file, { cache: 'reload' }))
  .then((response) => {
    if (response.status !== 200 || response.type !== 'basic')
      throw new Error(`${file}: ${response.status} ${response.type}`);
    return response.arrayBuffer().then((bytes) => crypto.subtle.digest('SHA-256', bytes).then((got) => {
      if (hex(got) !== digest)
        throw new Error(`${file}: not the bytes of this build`);
      return cache.put(file, new Response(bytes,
        { status: response.status, statusText: response.statusText, headers: response.headers }));
    }));
  });

// How keeping the build went, for the page that asks: null once it is
// kept, else the error's name and words (a full storage is no fault of the
// server's). Asked while the worker installs; answered before the
// installation fails, so that the answer is sent before the worker goes.
let kept = null;
const outcome = new Promise((resolve) => { kept = resolve; });
const answers = [];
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
  // Every file tried before the outcome is told: a full storage makes any
  // other failure beside it (a request cut off as the others fail), and is
  // what the page must say.
  const keeping = caches.open(cacheName)
    .then((cache) => Promise.allSettled(files.map((file) => keep(cache, file))))
    .then((results) => {
      const failed = results.filter((result) => result.status === 'rejected').map((result) => result.reason);
      if (failed.length > 0)
        throw failed.find((error) => error && error.name === 'QuotaExceededError') || failed[0];
    })
    .catch((error) => caches.delete(cacheName).catch(() => {}).then(() => { throw error; }));
  kept(keeping.then(() => null, (error) => ({ name: error.name, message: error.message })));
  event.waitUntil(keeping.then(() => self.skipWaiting(),
    (error) => outcome.then(() => Promise.all(answers)).then(() => { throw error; })));
});

// Only this scope's older builds go: other copies on the server are theirs.
const dropOwn = (keepName) => caches.keys()
  .then((names) => Promise.all(names.filter((name) => name.startsWith(prefix) && name !== keepName)
    .map((name) => caches.delete(name))));

self.addEventListener('activate', (event) => {
  event.waitUntil(dropOwn(cacheName).then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'how did keeping go' && event.ports[0]) {
    answers.push(outcome.then((told) => event.ports[0].postMessage(told)));
    return;
  }
  // The page could not start its core although this worker served it: the
  // offline copy goes, so that the next reload comes from the server.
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
