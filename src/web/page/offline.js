'use strict';
// The worker that keeps the page for offline use (sw.js): registered once
// the first frame is shown; where none can be had, or it cannot keep the
// page, the teacher reads why beside the window. A page from disk and the
// one-file edition need none.
const pageOffline = (() => {
  const { offlineNote, whyNoWorker, whyRefused, whyNotKept } = pageFailures;

  // texts: the offline note's words (the first frame's). served: whether
  // the page is one a worker keeps (not from disk, not the one-file
  // edition). bar: where the note stands. serverCheck(): asks the server
  // for the build it has now, which without a worker nothing else keeps the
  // page to.
  const offline = (texts, { served, bar, serverCheck }) => {
    // Where storage is barred (some private windows, blocked cookies) even
    // asking for the workers throws.
    let barred = null;
    const serviceWorkers = () => {
      try {
        return served && navigator.serviceWorker;
      } catch (error) {
        barred = error;
        return null;
      }
    };
    const noOfflineCopy = (why) => bar.note(offlineNote(texts, why));
    // The worker's file asked again, to say what the server did with it.
    const askAgain = () => fetch('sw.js', { cache: 'no-store' }).then(
      (response) => ({ ok: response.ok, redirected: response.redirected, status: response.status,
        type: response.headers.get('Content-Type') }),
      () => null);

    // A page that its worker served but whose core would not start: that
    // offline copy goes, so that the next reload comes from the server.
    const dropOfflineCopy = () => {
      const worker = serviceWorkers() && serviceWorkers().controller;
      if (!worker)
        return Promise.resolve();
      return new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = resolve;
        worker.postMessage('drop the offline copy', [channel.port2]);
        setTimeout(resolve, 3000);
      });
    };

    // How an installing worker's keeping went, in its own words: its
    // error, null once kept, undefined where it said nothing in time.
    const howKept = (worker) => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => resolve(event.data);
      worker.postMessage('how did keeping go', [channel.port2]);
    });
    const inTime = (answer) => Promise.race([answer, new Promise((resolve) => setTimeout(resolve, 3000))]);

    // Where there is no worker (plain http, some private windows) the page
    // works without an offline copy and says so.
    const register = () => {
      if (!served)
        return;
      if (!serviceWorkers()) {
        noOfflineCopy(whyNoWorker(texts, isSecureContext, barred));
        serverCheck();
        return;
      }
      serviceWorkers().register('sw.js').then((registration) => {
        // A worker that cannot keep every file of the build (one missing or
        // cut short on the server, or no room for it) gives up; where no
        // copy was kept before and no other worker is on its way, there is
        // none for offline use.
        const watch = (worker) => {
          if (!worker)
            return;
          const told = howKept(worker);
          worker.addEventListener('statechange', () => {
            if (worker.state !== 'redundant')
              return;
            inTime(told).then((error) => {
              if (!registration.active && !registration.installing && !registration.waiting)
                noOfflineCopy(whyNotKept(texts, error));
            });
          });
        };
        watch(registration.installing);
        registration.addEventListener('updatefound', () => watch(registration.installing));
      }, (error) => {
        console.info('no offline copy:', error.message);
        return askAgain().then((answer) => noOfflineCopy(whyRefused(texts, answer, error)));
      });
    };
    return { register, dropOfflineCopy };
  };
  return { offline };
})();
