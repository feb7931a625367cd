'use strict';
// The core loaded and started, or the reason it could not be, in the
// window's place with the way out. The core comes fetched beside the page,
// under names that hold the page's build; from a script beside it where the
// page was opened from disk (browsers fetch nothing from file: addresses,
// but do run scripts from there); or from inside this very file in the
// one-file edition.
const pageLoader = (() => {
  const { failure, scriptFailure, compileFailure } = pageFailures;

  // started(core): the core takes over. dropOfflineCopy(): a promise that
  // the worker's copy that served this page is gone. bar: the bar beside
  // the window (hidden with it, shown again with it).
  const loader = (firstFrame, { started, dropOfflineCopy, bar }) => {
    const files = firstFrame.files || {};
    const wasmFile = files.wasm || 'the core';
    const fromDisk = location.protocol === 'file:';
    const inFile = firstFrame.coreInFile;

    let wasmRefused = false;
    document.addEventListener('securitypolicyviolation', (event) => {
      wasmRefused ||= /wasm|eval/.test(event.blockedURI);
    });

    const loadScript = (file, fresh) => new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = fresh ? `${file}?again=${Date.now()}` : file;
      script.onload = resolve;
      script.onerror = () => reject(file);
      document.head.append(script);
    }).catch((file) => {
      if (fromDisk)
        throw scriptFailure(file, true, null);
      return fetch(file, { cache: 'no-store' }).then(
        (answer) => { throw scriptFailure(file, false, answer); },
        () => { throw scriptFailure(file, false, null); });
    });

    // Compiled on the browser's own threads as it arrives where the server
    // says it is WebAssembly; else fetched whole first. The browser's cache
    // is asked to check with the server, so that a file put right there is
    // taken at once.
    const compileServed = (fresh) => fetch(wasmFile, { cache: fresh ? 'reload' : 'no-cache' })
      .catch(() => { throw failure('network', `${wasmFile}: no answer`); })
      .then((response) => {
        if (!response.ok)
          throw failure('server', `${wasmFile}: ${response.status} ${response.statusText}`);
        const streamed = WebAssembly.compileStreaming
          && (response.headers.get('Content-Type') || '').startsWith('application/wasm');
        return streamed ? WebAssembly.compileStreaming(response)
          : response.arrayBuffer().catch(() => { throw failure('network', `${wasmFile}: cut off`); })
            .then((bytes) => WebAssembly.compile(bytes));
      });
    const compileFromScript = (fresh) => (inFile ? Promise.resolve() : loadScript(files.wasmScript, fresh))
      .then(() => WebAssembly.compile(Uint8Array.from(atob(self.quarvelleWasm), (c) => c.charCodeAt(0))));
    const compileCore = (fresh) => (fromDisk || inFile ? compileFromScript(fresh) : compileServed(fresh))
      .catch((error) => { throw compileFailure(error, wasmFile, fromDisk, wasmRefused); });
    // The core's loader, which defines createQuarvelle.
    const loadLoader = (fresh) => typeof createQuarvelle === 'function' ? Promise.resolve()
      : loadScript(files.loader, fresh);

    // The build the server has now, by the mark in its page; null where it
    // cannot be asked (no server, no answer, no mark).
    const serversBuild = () => fromDisk || inFile ? Promise.resolve(null)
      : fetch(location.href.split('#')[0], { cache: 'no-cache' })
        .then((response) => response.ok ? response.text() : '')
        .then((page) => (page.match(/<meta name="quarvelle-build" content="([0-9a-f]+)">/) || [])[1] || null,
          () => null);
    // A page older than the server's files (kept by a cache, or opened
    // during an update) loads the new build, once: a page that still comes
    // old after that (a proxy's copy) stays with its own build rather than
    // loop.
    const reloadedFor = 'quarvelle: reloaded for build';
    const loadNewBuild = () => serversBuild().then((build) => {
      if (!build || build === firstFrame.build)
        return false;
      try {
        if (sessionStorage.getItem(reloadedFor) === build)
          return false;
        sessionStorage.setItem(reloadedFor, build);
      } catch (error) {
        return false; // without a note of it, a reload could loop
      }
      location.reload();
      return true;
    });

    // Nothing to key with: the window's place says why, and what to do.
    const stage = document.getElementById('stage');
    const failed = document.getElementById('failure');
    let lastFailure = null;
    const fail = (error) => {
      lastFailure = error;
      for (const reason of failed.querySelectorAll('[data-reason]'))
        reason.hidden = reason.dataset.reason !== (error.reason || 'server');
      failed.querySelector('.detail').textContent = error.message;
      stage.hidden = true;
      bar.hide();
      failed.hidden = false;
    };

    const start = (fresh) => (typeof WebAssembly === 'object'
      ? Promise.all([compileCore(fresh), loadLoader(fresh)])
      : Promise.reject(failure('browser', 'no WebAssembly'))).then(([module]) => {
      let core;
      try {
        core = createQuarvelle({
          instantiateWasm(imports, receive) {
            const instance = new WebAssembly.Instance(module, imports);
            receive(instance);
            return instance.exports;
          },
        });
      } catch (error) {
        throw failure(fromDisk ? 'disk' : 'server',
          `${files.loader} and ${wasmFile} do not fit together (${error.message})`, true);
      }
      started(core);
    }).catch((error) => {
      console.error(error);
      // Perhaps the server has moved on to a newer build since this page came.
      return loadNewBuild().then((reloading) => reloading || dropOfflineCopy().then(() => fail(error)));
    });

    // The build's files fetched past the browser's cache first, so that the
    // fresh page gets what the server has now.
    const reloadFresh = () => Promise.all([files.loader, files.wasm].filter(Boolean)
      .map((file) => fetch(file, { cache: 'reload' }).catch(() => null))).then(() => location.reload());
    // 「もう一度」 tries again in this page, or reloads it where only a
    // fresh page can be right (a new build on the server, a loader and core
    // that do not fit, the server's policy read afresh). The press is taken
    // at once: the window comes back, still busy, while the server is asked
    // what it has now.
    failed.querySelector('button').addEventListener('click', () => {
      failed.hidden = true;
      stage.hidden = false;
      bar.show();
      serversBuild().then((build) => {
        if (lastFailure.reload || (build && build !== firstFrame.build))
          reloadFresh();
        else
          start(true);
      });
    });

    return { start, loadNewBuild, fromDisk, inFile };
  };
  return { loader };
})();
