// The web face of Quarvelle: builds the window from the core's layout,
// forwards each key to the core and shows what the core returns. Nothing of
// the program's behaviour or geometry lives here.
//
// The window is shown before the core is loaded, from what the core gave at
// build time: its layout, its start-up entry and its start-up picture at the
// usual pixel ratios (the first frame). Keys pressed before the core is ready
// wait for it.
(() => {
  'use strict';
  const firstFrame = JSON.parse(document.getElementById('first-frame').textContent);
  const layout = firstFrame.layout;
  let core = null;
  const stage = document.getElementById('stage');
  const win = document.getElementById('window');
  // Shown 1:1 where there is room, else scaled down to fit, keeping the
  // aspect. Asked before the window is built: asked after, the viewport's
  // size would lay the whole window out once more before its first frame.
  const fitScale = () => Math.min(1, innerWidth / layout.width, innerHeight / layout.height);
  const startScale = fitScale();

  const hex = (colour) => '#' + (colour | 0x1000000).toString(16).slice(1);
  const faces = (list, generic) => list.map((face) => `"${face}"`).join(', ') + ', ' + generic;
  const place = (element, [left, top, width, height]) => {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
    return element;
  };
  const make = (tag, className, box, parent = win) => {
    const element = place(document.createElement(tag), box);
    element.className = className;
    parent.append(element);
    return element;
  };

  document.title = layout.title;
  win.style.width = layout.width + 'px';
  win.style.height = layout.height + 'px';
  win.style.background = hex(layout.windowColour);
  win.style.fontFamily = faces(layout.proportionalFaces, 'sans-serif');

  // The surface first: it comes first in the focus order, as on the desktop.
  const plot = make('div', 'plot', layout.plot.box);
  const canvas = document.createElement('canvas');
  canvas.style.width = canvas.style.height = layout.plot.box[2] + 'px';
  canvas.setAttribute('role', 'img');
  canvas.tabIndex = 0;
  plot.append(canvas);
  for (const axis of layout.axes) {
    const label = make('div', 'label axis', axis.box, plot);
    label.textContent = axis.caption;
    label.style.font = `${layout.axisPx}px ${faces(layout.fixedFaces, 'monospace')}`;
    label.setAttribute('aria-hidden', 'true');
  }

  const named = new Map();
  const panel = named.set(layout.panel.name, make('div', 'label', layout.panel.box)).get(layout.panel.name);
  panel.style.background = hex(layout.panelColour);
  panel.style.fontSize = layout.panel.px + 'px';
  const spoken = document.createElement('div');
  spoken.className = 'spoken';
  spoken.setAttribute('aria-live', 'polite');
  spoken.setAttribute('aria-atomic', 'true');
  panel.append(spoken);

  const cells = [];
  for (const cell of layout.cells) {
    const label = named.set(cell.name, make('div', 'label', cell.box)).get(cell.name);
    label.style.background = hex(layout.panelColour);
    label.style.fontSize = cell.px + 'px';
    label.style.fontWeight = cell.bold ? 'bold' : 'normal';
    label.style.textAlign = cell.centred ? 'center' : 'left';
    label.setAttribute('aria-hidden', 'true');
    cells[cell.cell] = label;
  }
  // The status line is kept up to date but never shown nor heard: not laid
  // out at all.
  const status = named.set(layout.status.name, make('div', 'label', layout.status.box)).get(layout.status.name);
  status.hidden = true;
  layout.stackTopFirst.forEach((name, depth) => {
    named.get(name).style.zIndex = layout.stackTopFirst.length - depth;
  });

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
  for (const key of layout.keys) {
    const button = make('button', 'key', key.box);
    button.type = 'button';
    button.textContent = key.caption;
    button.style.fontSize = key.px + 'px';
    button.setAttribute('aria-label', key.name);
    button.addEventListener('click', () => core ? press(key.key) : waiting.push(key.key));
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }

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

  show(firstFrame.entry);
  fit(startScale);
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
