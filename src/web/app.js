// The web face of Quarvelle: forwards each key to the core and shows what
// the core returns. Nothing of the program's behaviour or geometry lives
// here.
//
// The window is shown before the core is loaded, from what the core gave at
// build time: the window's markup and stylesheet from its layout and
// start-up entry (window_markup.js), and the start-up picture at the usual
// pixel ratios (the first frame). Keys pressed before the core is ready wait
// for it.
(() => {
  'use strict';
  const firstFrame = JSON.parse(document.getElementById('first-frame').textContent);
  const layout = firstFrame.layout;
  let core = null;
  const stage = document.getElementById('stage');
  const win = document.getElementById('window');
  const canvas = win.querySelector('canvas');
  const formula = document.getElementById('formula');
  const said = win.querySelector('.said');
  const status = document.getElementById(layout.status.name);
  const cells = [];
  for (const cell of layout.cells)
    cells[cell.cell] = document.getElementById(cell.name);
  const hex = (colour) => '#' + (colour | 0x1000000).toString(16).slice(1);

  let context = null;
  const paint = (orders) => {
    for (let i = 0; i < orders.length;) {
      const colour = hex(orders[i + 1]);
      if (orders[i] === layout.orders.fill) {
        context.fillStyle = colour;
        context.fillRect(orders[i + 2], orders[i + 3], orders[i + 4], orders[i + 5]);
        i += 6;
      } else {
        const end = i + 4 + 2 * orders[i + 3];
        context.strokeStyle = colour;
        context.lineWidth = orders[i + 2];
        context.beginPath();
        context.moveTo(orders[i + 4], orders[i + 5]);
        for (let p = i + 6; p < end; p += 2)
          context.lineTo(orders[p], orders[p + 1]);
        context.stroke();
        i = end;
      }
    }
  };

  const show = (entry) => {
    entry.cells.forEach(([caption, visible], i) => {
      if (cells[i].textContent !== caption)
        cells[i].textContent = caption;
      cells[i].hidden = !visible;
    });
    status.textContent = entry.status;
    if (formula.textContent !== entry.spoken)
      formula.textContent = entry.spoken;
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

  const waiting = [];
  const press = (key) => {
    const entry = JSON.parse(core.press(key));
    paint(core.orders());
    show(entry);
  };
  // Taken from the window's first frame on; before the core is ready they
  // wait for it, in order.
  const take = (key) => core ? press(key) : waiting.push(key);

  // A finger that lifts on the key it landed on presses that key, once,
  // also while other fingers are down on other keys (the browser's click
  // needs a single touch). A finger that slides off presses nothing. The
  // mouse, a pen and the keyboard (Space, Enter) keep the button's own click.
  const landedOn = new Map(); // touch pointer → the key it went down on
  const buttons = win.querySelectorAll('.key');
  // The buttons stand in the order of the layout's keys.
  layout.keys.forEach((key, i) => {
    const button = buttons[i];
    button.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch')
        return;
      landedOn.set(event.pointerId, button);
      // Without the implicit capture, the lift is seen where the finger is.
      if (button.hasPointerCapture(event.pointerId))
        button.releasePointerCapture(event.pointerId);
    });
    button.addEventListener('pointerup', (event) => {
      if (landedOn.get(event.pointerId) !== button)
        return;
      landedOn.delete(event.pointerId);
      take(key.key);
    });
    // The touch has pressed the key: no click of the browser's after it.
    button.addEventListener('touchend', (event) => event.cancelable && event.preventDefault());
    button.addEventListener('click', (event) => {
      if (event.pointerType !== 'touch')
        take(key.key);
    });
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  });
  const forget = (event) => landedOn.delete(event.pointerId);
  addEventListener('pointercancel', forget);
  addEventListener('pointerup', forget);

  // Shown 1:1 where there is room, else scaled down to fit, keeping the
  // aspect. Whether there is room is asked of a media query: asking the
  // viewport's size would lay the whole window out before its first frame.
  // Where there is none, the room is the layout viewport's, the root's
  // client box. Not innerWidth: on a phone the browser widens that to take
  // in a page wider than the screen (the window before it is fitted), so a
  // window fitted to it stays too wide and is cut on both sides.
  const roomFor = matchMedia(`(min-width: ${layout.width}px) and (min-height: ${layout.height}px)`);
  const room = document.documentElement;
  const fitScale = () => roomFor.matches ? 1
    : Math.min(1, room.clientWidth / layout.width, room.clientHeight / layout.height);
  // The canvas is drawn at the device pixels it covers, and again when they
  // change: by the core, or before it is ready from the first frame's
  // picture at that ratio. Without one, the window waits for the core,
  // unseen rather than without its picture.
  let ratio = 0;
  let scale = 1;
  let printing = false;
  const draw = () => {
    const picture = core ? { side: core.redraw(ratio), orders: core.orders() } : firstFrame.pictures[ratio];
    win.style.visibility = picture ? '' : 'hidden';
    if (!picture)
      return;
    canvas.width = canvas.height = picture.side;
    context = canvas.getContext('2d', { alpha: false });
    context.lineCap = context.lineJoin = 'round';
    paint(picture.orders);
  };
  const fit = () => {
    scale = fitScale();
    stage.style.width = layout.width * scale + 'px';
    stage.style.height = layout.height * scale + 'px';
    win.style.transform = scale < 1 ? `scale(${scale})` : '';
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
  new MutationObserver(() => fitCaptions(cells)).observe(win, { subtree: true, childList: true, attributes: true,
    attributeFilter: ['hidden'] });

  fit();
  requestAnimationFrame(() => fitCaptions(captions));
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

  // Where the core comes from: fetched beside the page; from a script
  // beside it where the page was opened from disk (browsers fetch nothing
  // from file: addresses, but do run scripts from there); or from inside
  // this very file in the one-file edition.
  const wasmFile = 'quarvelle.wasm';
  const fromDisk = location.protocol === 'file:';
  const inFile = firstFrame.coreInFile;
  // A failure says what the user can do about it: its reason picks the
  // message (network, server, disk or browser).
  const failure = (reason, detail) => Object.assign(new Error(detail), { reason });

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
  const compileFromScript = (fresh) => (inFile ? Promise.resolve() : loadScript('quarvelle.wasm.js', fresh))
    .then(() => WebAssembly.compile(Uint8Array.from(atob(self.quarvelleWasm), (c) => c.charCodeAt(0))));
  const compileCore = (fresh) => (fromDisk || inFile ? compileFromScript(fresh) : compileServed(fresh))
    .catch((error) => {
      if (error.reason)
        throw error;
      throw failure(fromDisk ? 'disk' : 'server', `${wasmFile}: not this build's core (${error.message})`);
    });
  // The core's loader, which defines createQuarvelle.
  const loadLoader = (fresh) => typeof createQuarvelle === 'function' ? Promise.resolve()
    : loadScript('quarvelle.js', fresh);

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
      throw failure(fromDisk ? 'disk' : 'server', `quarvelle.js and ${wasmFile} do not fit together (${error.message})`);
    }
    show(JSON.parse(core.start()));
    draw();
    win.removeAttribute('aria-busy');
    for (const key of waiting.splice(0))
      press(key);
  }).catch((error) => {
    console.error(error);
    dropOfflineCopy().then(() => fail(error));
  });

  // Nothing to key with: the window's place says why, and what to do.
  const failed = document.getElementById('failure');
  const fail = (error) => {
    for (const reason of failed.querySelectorAll('[data-reason]'))
      reason.hidden = reason.dataset.reason !== (error.reason || 'server');
    failed.querySelector('.detail').textContent = error.message;
    stage.hidden = true;
    failed.hidden = false;
  };
  failed.querySelector('button').addEventListener('click', () => {
    failed.hidden = true;
    stage.hidden = false;
    startCore(true);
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

  // The core, the manifest, the home-screen icon and the worker that keeps
  // the page for offline use come once the first frame is shown: fetched
  // and read before it, they would compete with it. A window that waits for
  // the core to draw its picture asks for the core at once. Where there is
  // no worker (plain http, some private windows, a page from disk, the
  // one-file edition) the page works without an offline copy.
  const shownLater = () => {
    // A manifest is read through CORS, which file: addresses do not have.
    const later = document.getElementById('shown-later');
    if (later && !fromDisk)
      document.head.append(later.content);
    if (serviceWorkers())
      serviceWorkers().register('sw.js').catch((error) => console.info('no offline copy:', error.message));
  };
  // The one-file edition's core stands after this script: it is there once
  // the page is read.
  const whenRead = (job) => document.readyState === 'loading' ? addEventListener('DOMContentLoaded', job) : job();
  const begin = () => whenRead(() => startCore(false));
  if (win.style.visibility === 'hidden') {
    begin();
    whenShown(shownLater);
  } else {
    whenShown(() => {
      begin();
      shownLater();
    });
  }
  // Only now is the window seen: every key it shows can be pressed.
  stage.classList.add('live');
})();
