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
  const spoken = win.querySelector('.spoken');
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
    // Set only on a change: each setting is heard again.
    if (spoken.textContent !== entry.spoken)
      spoken.textContent = entry.spoken;
    if (canvas.getAttribute('aria-label') !== entry.pictureLabel)
      canvas.setAttribute('aria-label', entry.pictureLabel);
  };

  const waiting = [];
  const press = (key) => {
    const entry = JSON.parse(core.press(key));
    paint(core.orders());
    show(entry);
  };
  // The buttons stand in the order of the layout's keys.
  const buttons = win.querySelectorAll('.key');
  layout.keys.forEach((key, i) => {
    buttons[i].addEventListener('click', () => core ? press(key.key) : waiting.push(key.key));
    buttons[i].addEventListener('contextmenu', (event) => event.preventDefault());
  });

  // Shown 1:1 where there is room, else scaled down to fit, keeping the
  // aspect. Whether there is room is asked of a media query: asking the
  // viewport's size would lay the whole window out before its first frame.
  const roomFor = matchMedia(`(min-width: ${layout.width}px) and (min-height: ${layout.height}px)`);
  const fitScale = () => roomFor.matches ? 1 : Math.min(1, innerWidth / layout.width, innerHeight / layout.height);
  // The canvas is drawn at the device pixels it covers, and again when they
  // change: by the core, or before it is ready from the first frame's
  // picture at that ratio. Without one, the window waits for the core,
  // unseen rather than without its picture.
  let ratio = 0;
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
  const fit = (scale = fitScale()) => {
    stage.style.width = layout.width * scale + 'px';
    stage.style.height = layout.height * scale + 'px';
    win.style.transform = scale < 1 ? `scale(${scale})` : '';
    const wanted = devicePixelRatio * scale;
    if (wanted === ratio)
      return;
    ratio = wanted;
    draw();
  };
  // The ratio can settle only after the event that announces its change:
  // look again at the next frame.
  const refit = () => {
    fit();
    requestAnimationFrame(() => fit());
  };
  const watchRatio = () => {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
      refit();
      watchRatio();
    }, { once: true });
  };

  fit();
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

  // Compiled on the browser's own threads as it arrives. A server that does
  // not send .wasm as application/wasm rules out compiling while fetching:
  // then the whole file is fetched first.
  const compileCore = () => {
    const file = 'quarvelle.wasm';
    if (typeof WebAssembly !== 'object')
      return Promise.reject(new Error('this browser runs no WebAssembly'));
    const whole = () => fetch(file)
      .then((response) => response.ok ? response.arrayBuffer() : Promise.reject(new Error(`${file}: ${response.status}`)))
      .then((bytes) => WebAssembly.compile(bytes));
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch(file)).catch(whole) : whole();
  };
  // The core's loader, which defines createQuarvelle.
  const loadLoader = () => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'quarvelle.js';
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${script.src}: not loaded`));
    document.head.append(script);
  });
  // The core takes over: the same entry and picture, then the keys that
  // were waiting for it.
  const startCore = () => Promise.all([compileCore(), loadLoader()]).then(([module]) => {
    core = createQuarvelle({
      instantiateWasm(imports, receive) {
        const instance = new WebAssembly.Instance(module, imports);
        receive(instance);
        return instance.exports;
      },
    });
    show(JSON.parse(core.start()));
    draw();
    win.removeAttribute('aria-busy');
    for (const key of waiting.splice(0))
      press(key);
  }).catch((error) => {
    // Nothing to key with: say so instead of keys that do nothing.
    console.error(error);
    win.hidden = true;
    document.getElementById('failure').hidden = false;
  });

  // The core, the manifest, the home-screen icon and the worker that keeps
  // the page for offline use come once the first frame is shown: fetched
  // and read before it, they would compete with it. A window that waits for
  // the core to draw its picture asks for the core at once.
  const shownLater = () => {
    document.head.append(document.getElementById('shown-later').content);
    if ('serviceWorker' in navigator)
      navigator.serviceWorker.register('sw.js');
  };
  if (win.style.visibility === 'hidden') {
    startCore();
    whenShown(shownLater);
  } else {
    whenShown(() => {
      startCore();
      shownLater();
    });
  }
})();
