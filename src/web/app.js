// The web face of Quarvelle: forwards each key to the core and shows what
// the core returns. Nothing of the program's behaviour or geometry lives
// here.
//
// The window is shown before the core is loaded, from what the core gave at
// build time: the window's markup and stylesheet from its layout and
// start-up entry (window_markup.js), with the start-up picture drawn in the
// markup for the first frame, and the start-up picture at the usual pixel
// ratios (the first frame's data). Keys pressed before the core is ready
// wait for it.
(() => {
  'use strict';
  const firstFrame = JSON.parse(document.getElementById('first-frame').textContent);
  const layout = firstFrame.layout;
  let core = null;
  const stage = document.getElementById('stage');
  const win = document.getElementById('window');
  const canvas = win.querySelector('canvas');
  const standIn = win.querySelector('.stand-in');
  const formula = document.getElementById('formula');
  const said = win.querySelector('.said');
  const status = document.getElementById(layout.status.name);
  const cells = [];
  for (const cell of layout.cells)
    cells[cell.cell] = document.getElementById(cell.name);

  // The core's drawing orders onto the canvas (drawing_orders.js, before this
  // script in the page's file).
  let context = null;
  const paint = (orders) => eachDrawingOrder(orders, layout.orders, (colour, left, top, width, height) => {
    context.fillStyle = colour;
    context.fillRect(left, top, width, height);
  }, (colour, pen, points, first, end) => {
    context.strokeStyle = colour;
    context.lineWidth = pen;
    context.beginPath();
    context.moveTo(points[first], points[first + 1]);
    for (let p = first + 2; p < end; p += 2)
      context.lineTo(points[p], points[p + 1]);
    context.stroke();
  });

  const show = (entry) => {
    entry.cells.forEach(([caption, visible], i) => {
      if (cells[i].textContent !== caption)
        cells[i].textContent = caption;
      cells[i].hidden = !visible;
    });
    status.textContent = entry.status;
    if (formula.textContent !== entry.formulaPanel)
      formula.textContent = entry.formulaPanel;
    if (entry.announcement)
      say(entry.announcement);
    if (canvas.getAttribute('aria-label') !== entry.pictureLabel)
      canvas.setAttribute('aria-label', entry.pictureLabel);
  };

  // What a key did, as the core words it, said once after each key. A
  // screen reader passes over a live region's words when they repeat its
  // last ones: the same words again end in a no-break space every other
  // time. It also drops what it holds at the next key press: words said
  // just before the focus moves on by keyboard are said again after it.
  let saidAt = -Infinity;
  const say = (text) => {
    said.textContent = said.textContent === text ? text + '\u00a0' : text;
    saidAt = performance.now();
  };
  win.addEventListener('focusin', (event) => {
    if (performance.now() - saidAt < 500 && event.target.matches(':focus-visible'))
      say(said.textContent.trimEnd());
  });

  const press = (key) => {
    const entry = JSON.parse(core.press(key));
    paint(core.orders());
    show(entry);
  };
  // Keys and fingers are taken from the window's first frame on; before the
  // core is ready they wait for it, in order.
  const waiting = [];
  const withCore = (job) => core ? job() : waiting.push(job);
  const take = (key) => withCore(() => press(key));

  // What fingers press is the core's decision: it is told where each finger
  // lands and lifts (the browser's click needs a single touch, so that two
  // fingers on two keys would press one). The mouse, a pen and the keyboard
  // (Space, Enter) keep the button's own click.
  const buttons = win.querySelectorAll('.key');
  // The buttons stand in the order of the layout's keys.
  const keyOf = new Map(layout.keys.map((key, i) => [buttons[i], key.key]));
  const keyUnder = (event) => keyOf.get(event.target.closest && event.target.closest('.key')) || 0;
  const touched = (handler) => (event) => event.pointerType === 'touch' && handler(event);
  addEventListener('pointerdown', touched((event) => {
    // Without the implicit capture, the lift is seen where the finger is.
    if (event.target.hasPointerCapture(event.pointerId))
      event.target.releasePointerCapture(event.pointerId);
    const [finger, key] = [event.pointerId, keyUnder(event)];
    withCore(() => core.fingerDown(finger, key));
  }));
  addEventListener('pointerup', touched((event) => {
    const [finger, key] = [event.pointerId, keyUnder(event)];
    withCore(() => {
      const pressed = core.fingerUp(finger, key);
      if (pressed)
        press(pressed);
    });
  }));
  addEventListener('pointercancel', touched((event) => {
    const finger = event.pointerId;
    withCore(() => core.fingerCancel(finger));
  }));
  // The keyboard presses a button as the browser's button does (Enter as it
  // goes down, Space as it comes up), but a key held down presses once, as
  // on every face: the browser would click again at each repeat of Enter.
  // On every button: the keys and the control beside the window alike.
  addEventListener('keydown', (event) => {
    const pressing = event.key === 'Enter' || event.key === ' ';
    if (event.repeat && pressing && event.target.closest && event.target.closest('button'))
      event.preventDefault();
  });
  for (const [button, key] of keyOf) {
    // The touch has pressed the key: no click of the browser's after it.
    button.addEventListener('touchend', (event) => event.cancelable && event.preventDefault());
    button.addEventListener('click', (event) => {
      if (event.pointerType !== 'touch')
        take(key);
    });
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // The window fills the room it is given, with the bar of the full-screen
  // control and the offline note beside it, by the core's rule (the room
  // module, carried in the first frame's data and compiled at once: small
  // enough for that, as the core proper is not). The room is the layout
  // viewport's, the root's client box. Not innerWidth: on a phone the
  // browser widens that to take in a page wider than the screen. Where no
  // WebAssembly may run (an old browser, a server's policy without
  // 'wasm-unsafe-eval') nothing is placed: the core cannot run either, and
  // the page says why in the window's place.
  const compileRoomRule = () => {
    try {
      return new WebAssembly.Instance(new WebAssembly.Module(
        Uint8Array.from(atob(firstFrame.room), (c) => c.charCodeAt(0)))).exports;
    } catch (error) {
      return null;
    }
  };
  const roomRule = typeof WebAssembly === 'object' ? compileRoomRule() : null;
  const placeWindow = (width, height, pixelRatio, withBar) => {
    roomRule.place(width, height, pixelRatio, withBar ? 1 : 0);
    return { scale: roomRule.scale(), left: roomRule.left(), top: roomRule.top(),
      barSide: roomRule.barAtRight() ? 'right' : 'bottom' };
  };
  const room = document.documentElement;
  const bar = document.getElementById('board-bar');
  // The canvas is drawn at the device pixels it covers, and again when they
  // change: by the core, or before it is ready from the first frame's
  // picture at that ratio; drawn, it takes the place of the markup's. The
  // first frame carries the usual ratios; at another (a window scaled to a
  // board), its nearest larger picture stands in, scaled, until the core
  // draws the exact one.
  const carried = Object.keys(firstFrame.pictures).map(Number).sort((a, b) => a - b);
  const carriedPicture = (wanted) =>
    firstFrame.pictures[carried.find((r) => r >= wanted) || carried[carried.length - 1]];
  let ratio = 0;
  let scale = 1;
  let printing = false;
  const draw = () => {
    const picture = core ? { side: core.redraw(ratio), orders: core.orders() } : carriedPicture(ratio);
    // A larger carried picture is drawn scaled down onto the surface's own
    // device pixels: as a canvas of its own size it would cost its extra
    // pixels at the first frame, and be scaled down by the browser anyway.
    // A smaller one is left to the browser to scale up.
    const side = core ? picture.side : Math.min(picture.side, Math.round(layout.plot.box[2] * ratio));
    canvas.width = canvas.height = side;
    context = canvas.getContext('2d', { alpha: false });
    context.lineCap = context.lineJoin = 'round';
    if (side !== picture.side)
      context.scale(side / picture.side, side / picture.side);
    paint(picture.orders);
    standIn.remove();
  };
  // Places the window in the room; fit() also draws the canvas anew where
  // its device pixels changed.
  const placeInRoom = () => {
    if (!roomRule)
      return;
    const where = placeWindow(room.clientWidth, room.clientHeight, devicePixelRatio, !bar.hidden);
    scale = where.scale;
    bar.className = where.barSide;
    // Moved by the transform, not by the stage's place: a transform keeps
    // the fraction that lands the surface on a device pixel, where layout
    // would round it to its own units.
    stage.style.width = where.left + layout.width * scale + 'px';
    stage.style.height = where.top + layout.height * scale + 'px';
    win.style.transform = `translate(${where.left}px, ${where.top}px) scale(${scale})`;
  };
  const fit = () => {
    placeInRoom();
    const wanted = devicePixelRatio * scale;
    if (wanted === ratio || printing)
      return;
    ratio = wanted;
    draw();
  };
  // The ratio changes with the zoom and the screen. Mostly a resize or the
  // resolution query announces it, though the ratio may settle only after
  // the event (look again at the next frame); but a change of the ratio
  // alone can come with no event at all, or with one that still reads the
  // old ratio: a slow look at the ratio catches those.
  const refit = () => {
    fit();
    requestAnimationFrame(fit);
  };
  const watchRatio = () => {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
      refit();
      watchRatio();
    }, { once: true });
  };
  setInterval(() => {
    if (!printing && devicePixelRatio * scale !== ratio)
      fit();
  }, 500);
  // Paper takes more dots than most screens: the picture is printed at
  // three device pixels to the CSS pixel (style.css scales the window to the
  // page), and drawn for the screen again after.
  addEventListener('beforeprint', () => {
    printing = true;
    ratio = 3;
    draw();
  });
  addEventListener('afterprint', () => {
    printing = false;
    fit();
  });

  // The full-screen control, outside the window and after its keys in the
  // Tab order: enters the browser's full screen and leaves it (as Esc
  // does). Shown only where the page may fill the screen.
  const fullScreen = document.getElementById('full-screen');
  const filling = () => document.fullscreenElement || document.webkitFullscreenElement || null;
  fullScreen.hidden = !(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  fullScreen.addEventListener('click', () => {
    const change = filling() ? (document.exitFullscreen || document.webkitExitFullscreen).call(document)
      : (room.requestFullscreen || room.webkitRequestFullscreen).call(room);
    Promise.resolve(change).catch((error) => console.info('full screen:', error.message));
  });
  const filled = () => {
    fullScreen.setAttribute('aria-pressed', String(!!filling()));
    refit();
  };
  document.addEventListener('fullscreenchange', filled);
  document.addEventListener('webkitfullscreenchange', filled);
  // The bar stands beside the window only when it holds something.
  const showBar = () => {
    bar.hidden = fullScreen.hidden && document.getElementById('offline-note').hidden;
    refit();
  };
  bar.hidden = fullScreen.hidden;

  // A caption that does not fit its box (in a face wider than the desktop's,
  // or at the browser's minimum font size) is shown smaller rather than
  // cut: its box is widened and heightened by the lacking share and scaled
  // back by it, so that it covers the same place. One that fits is left as
  // the layout has it. All are measured first, then set: one layout. The
  // captions are looked at as the first frame is laid out, the cells again
  // whenever the core changes them.
  const fitCaptions = (elements) => {
    for (const element of elements)
      element.style.width = element.style.height = element.style.transform = '';
    const sizes = elements.map((e) => [e.offsetWidth, e.offsetHeight,
      e.offsetWidth ? Math.min(1, e.clientWidth / e.scrollWidth, e.clientHeight / e.scrollHeight) : 1]);
    elements.forEach((element, i) => {
      const [width, height, shrink] = sizes[i];
      if (shrink >= 1)
        return;
      element.style.width = width / shrink + 'px';
      element.style.height = height / shrink + 'px';
      element.style.transform = `scale(${shrink})`;
    });
  };
  const captions = layout.axes.map((axis) => document.getElementById(axis.name)).concat([...buttons], cells);
  // Only a change to a cell is looked at: measuring lays the window out,
  // which a key that changes no cell (「グラフ」) should not pay for.
  const cellChanged = (record) => cells.includes(record.target) || cells.includes(record.target.parentNode);
  new MutationObserver((records) => records.some(cellChanged) && fitCaptions(cells)).observe(win,
    { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['hidden'] });

  watchRatio();
  addEventListener('resize', refit);

  // Runs the job once the first frame is shown (or, in a browser that does
  // not tell, once the page has loaded).
  const whenShown = (job) => {
    if (!(PerformanceObserver.supportedEntryTypes || []).includes('paint')) {
      addEventListener('load', job);
      return;
    }
    const observer = new PerformanceObserver((list) => {
      if (list.getEntriesByName('first-contentful-paint').length) {
        observer.disconnect();
        job();
      }
    });
    observer.observe({ type: 'paint', buffered: true });
  };

  // Where the core comes from: fetched beside the page, under names that
  // hold the page's build; from a script beside it where the page was
  // opened from disk (browsers fetch nothing from file: addresses, but do
  // run scripts from there); or from inside this very file in the one-file
  // edition.
  const files = firstFrame.files || {};
  const wasmFile = files.wasm || 'the core';
  const fromDisk = location.protocol === 'file:';
  const inFile = firstFrame.coreInFile;
  // A failure says what the user can do about it: its reason picks the
  // message (network, server, disk, browser or policy). One that a reload
  // puts right (a page that must start afresh) is marked so for 「もう一度」.
  const failure = (reason, detail, reload = false) => Object.assign(new Error(detail), { reason, reload });

  // The server's security policy may forbid compiling WebAssembly: the
  // browser says so in the error, or at least in a report of the violation.
  let wasmRefused = false;
  document.addEventListener('securitypolicyviolation', (event) => {
    wasmRefused ||= /wasm|eval/.test(event.blockedURI);
  });
  const refusedByPolicy = (error) => wasmRefused || /Content.Security.Policy|\bCSP\b|unsafe-eval/i.test(error.message);

  const loadScript = (file, fresh) => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = fresh ? `${file}?again=${Date.now()}` : file;
    script.onload = resolve;
    script.onerror = () => reject(file);
    document.head.append(script);
  }).catch((file) => {
    if (fromDisk)
      throw failure('disk', `${file}: not beside the page`);
    // Asked again to tell a missing file from a missing network.
    return fetch(file, { cache: 'no-store' }).then(
      (response) => { throw failure('server', `${file}: ${response.ok ? 'not runnable' : response.status}`); },
      () => { throw failure('network', `${file}: no answer`); });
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
    .catch((error) => {
      if (error.reason)
        throw error;
      if (refusedByPolicy(error))
        throw failure('policy', `${wasmFile}: ${error.message}`, true);
      throw failure(fromDisk ? 'disk' : 'server', `${wasmFile}: not this build's core (${error.message})`);
    });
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
  // A page older than the server's files (kept by a cache, or opened during
  // an update) loads the new build, once: a page that still comes old after
  // that (a proxy's copy) stays with its own build rather than loop.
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

  // The core takes over: the same entry and picture, then the keys that
  // were waiting for it.
  const startCore = (fresh) => (typeof WebAssembly === 'object'
    ? Promise.all([compileCore(fresh), loadLoader(fresh)])
    : Promise.reject(failure('browser', 'no WebAssembly'))).then(([module]) => {
    try {
      core = createQuarvelle({
        instantiateWasm(imports, receive) {
          const instance = new WebAssembly.Instance(module, imports);
          receive(instance);
          return instance.exports;
        },
      });
    } catch (error) {
      throw failure(fromDisk ? 'disk' : 'server', `${files.loader} and ${wasmFile} do not fit together (${error.message})`,
        true);
    }
    show(JSON.parse(core.start()));
    draw();
    win.removeAttribute('aria-busy');
    for (const job of waiting.splice(0))
      job();
  }).catch((error) => {
    console.error(error);
    // Perhaps the server has moved on to a newer build since this page came.
    return loadNewBuild().then((reloading) => reloading || dropOfflineCopy().then(() => fail(error)));
  });

  // Nothing to key with: the window's place says why, and what to do.
  // 「もう一度」 tries again in this page, or reloads it where only a fresh
  // page can be right (a new build on the server, a loader and core that do
  // not fit, the server's policy read afresh).
  const failed = document.getElementById('failure');
  let lastFailure = null;
  const fail = (error) => {
    lastFailure = error;
    for (const reason of failed.querySelectorAll('[data-reason]'))
      reason.hidden = reason.dataset.reason !== (error.reason || 'server');
    failed.querySelector('.detail').textContent = error.message;
    stage.hidden = true;
    bar.hidden = true;
    failed.hidden = false;
  };
  // The build's files fetched past the browser's cache first, so that the
  // fresh page gets what the server has now.
  const reloadFresh = () => Promise.all([files.loader, files.wasm].filter(Boolean)
    .map((file) => fetch(file, { cache: 'reload' }).catch(() => null))).then(() => location.reload());
  // The press is taken at once: the window comes back, still busy, while
  // the server is asked what it has now.
  failed.querySelector('button').addEventListener('click', () => {
    failed.hidden = true;
    stage.hidden = false;
    showBar();
    serversBuild().then((build) => {
      if (lastFailure.reload || (build && build !== firstFrame.build))
        reloadFresh();
      else
        startCore(true);
    });
  });

  // Where storage is barred (some private windows, blocked cookies) even
  // asking for the workers throws.
  const serviceWorkers = () => {
    try {
      return !fromDisk && !inFile && navigator.serviceWorker;
    } catch (error) {
      return null;
    }
  };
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

  // Where no offline copy can be made, the teacher reads why beside the
  // window, small: the page itself works on.
  const offlineNote = document.getElementById('offline-note');
  const noOfflineCopy = (why) => {
    offlineNote.textContent = `オフラインでは使えません：${why}`;
    offlineNote.hidden = false;
    showBar();
  };
  const whyNoWorker = () => !isSecureContext ? 'https で開かれていないため'
    : 'このブラウザー（またはこのウィンドウ）ではオフライン用のコピーを作れないため';
  // The worker's file asked again, to say what the server did with it.
  const whyRefused = () => fetch('sw.js', { cache: 'no-store' }).then((response) => {
    if (!response.ok)
      return `サーバーに sw.js がないため（${response.status}）`;
    const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
    return /javascript/.test(type) ? 'オフライン用のコピーを作る仕組み（sw.js）が動かなかったため'
      : `サーバーが sw.js を JavaScript として送っていないため（${type || '種類なし'}）`;
  }, () => 'サーバーから sw.js が届かなかったため');

  // The core, the manifest, the home-screen icon and the worker that keeps
  // the page for offline use come once the first frame is shown: fetched
  // and read before it, they would compete with it. Where there is no
  // worker (plain http, some private windows) the page works without an
  // offline copy and says so; a page from disk and the one-file edition
  // need none. Without a worker, nothing else keeps the page to its build:
  // the server is asked for the build it has now.
  const shownLater = () => {
    // A manifest is read through CORS, which file: addresses do not have.
    const later = document.getElementById('shown-later');
    if (later && !fromDisk)
      document.head.append(later.content);
    if (fromDisk || inFile)
      return;
    if (!serviceWorkers()) {
      noOfflineCopy(whyNoWorker());
      loadNewBuild();
      return;
    }
    serviceWorkers().register('sw.js').then((registration) => {
      // A worker that cannot keep every file of the build (one missing or
      // cut short on the server) gives up; where no copy was kept before and
      // no other worker is on its way, there is none for offline use.
      const watch = (worker) => worker && worker.addEventListener('statechange', () => {
        if (worker.state === 'redundant' && !registration.active && !registration.installing
            && !registration.waiting)
          noOfflineCopy('サーバーにあるサイトのファイルがそろっていないため');
      });
      watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
    }, (error) => {
      console.info('no offline copy:', error.message);
      return whyRefused().then(noOfflineCopy);
    });
  };
  // The one-file edition's core stands after this script: it is there once
  // the page is read.
  const whenRead = (job) => document.readyState === 'loading' ? addEventListener('DOMContentLoaded', job) : job();
  whenShown(() => {
    whenRead(() => startCore(false));
    shownLater();
  });
  // Only now is the window seen: every key it shows can be pressed. What
  // the markup says where this script never runs goes before the window is
  // first laid out, so that it is never laid out itself. The window and the
  // bar are placed before the first frame: a bar first laid out at its
  // corner would be seen there and then jump to its place. The frame shows
  // the markup's drawing of the picture, which the browser paints sooner
  // than a canvas; the canvas is drawn after it.
  document.getElementById('not-started').remove();
  stage.hidden = false;
  placeInRoom();
  requestAnimationFrame(() => {
    fitCaptions(captions);
    setTimeout(() => fit());
  });
})();
