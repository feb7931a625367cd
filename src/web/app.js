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
//
// This file puts the page's parts together; each stands before it in the
// page's script, in the order finish_site.js gives: the window's display
// (page/display.js), its place in the room and the pixel ratio (room.js),
// the bar beside it (bar.js), keys and fingers (fingers.js), captions that
// do not fit (captions.js), the core's loading and its failures (loader.js,
// failures.js) and the worker that keeps the page offline (offline.js).
(() => {
  'use strict';
  const firstFrame = JSON.parse(document.getElementById('first-frame').textContent);
  const layout = firstFrame.layout;
  const stage = document.getElementById('stage');
  const win = document.getElementById('window');
  const display = pageDisplay.display(win, layout);

  // Keys and fingers are taken from the window's first frame on; before the
  // core is ready they wait for it, in order.
  let core = null;
  const waiting = [];
  const withCore = (job) => core ? job(core) : waiting.push(job);
  // The lesson panel beside the window where the room has it (page/panel.js),
  // as the core answers for the room. The graphs' numbers stand on the
  // plane over the curves: where they move, or a curve is drawn under
  // them, they are painted again over the picture (display.paint).
  const root = document.documentElement;
  const plot = win.querySelector('.plot');
  const lessonPanel = document.getElementById('lesson-panel');
  let answer = null;
  let answerText = '';
  let numbersText = '';
  let onPaper = false;
  const numbersOn = () => answer !== null && answer.view.panel !== null && panel.shown();
  // The core's answer drawn; the panel rebuilt only when the answer
  // changed. Gives whether the numbers on the plane did.
  const showAnswer = (text) => {
    const before = numbersText;
    if (text !== answerText) {
      answerText = text;
      answer = text ? JSON.parse(text) : null;
      if (answer)
        panel.show(answer);
      lessonPanel.hidden = !answer || !answer.view.panel;
    }
    pagePanel.axisNumbers(plot, numbersOn() ? answer : null);
    numbersText = numbersOn() ? JSON.stringify(answer.view.planeNumbers) : '';
    return numbersText !== before;
  };
  const roomAnswer = () => core && room.panelShown() ? core.panel(root.clientWidth, root.clientHeight,
    devicePixelRatio, !document.getElementById('board-bar').hidden, room.barDepth()) : '';
  // The core's answer for the room as it is now.
  const showPanel = () => showAnswer(roomAnswer());
  // On paper the panel is the band under the window at its own size, its
  // key left out, the numbers on the plane at the paper's ratio (the
  // stylesheet fits the window and the band to the page); a panel hidden by
  // its key leaves the window alone on the sheet. Back on the screen, the
  // room's answer again.
  const printing = (on) => {
    onPaper = on;
    const band = on && core !== null && panel.shown();
    document.body.classList.toggle('band-on-paper', band);
    showAnswer(band ? core.paperPanel(layout.paper.ratio) : roomAnswer());
  };
  const numbers = (context) =>
    pagePanel.paintNumbers(context, display.canvas.width, answer, getComputedStyle(win).fontFamily);
  const over = () => numbersOn() ? numbers : null;
  const press = (key) => {
    const entry = JSON.parse(core.press(key));
    const orders = core.orders();
    // A hidden panel is asked for again as it is shown (and as the room
    // changes): meanwhile a press is the press without it.
    if ((panel.shown() && showPanel()) || orders.length > 0)
      display.paint(orders, over());
    display.show(entry);
  };
  const buttons = pageFingers.listen(win, layout, withCore, press);

  const panel = pagePanel.panel(() => {
    showPanel();
    room.draw();
  });
  // The panel's answer holds the room's size and the bar's: asked again
  // each time the window is placed (on the screen).
  const placed = () => core !== null && !onPaper && showPanel();
  const room = pageRoom.room(firstFrame, display, () => core, { over, placed, printing });
  const bar = pageBar.bar(room.refit);
  const captions = pageCaptions.watch(win, layout, buttons, display.cells);
  room.watch();

  // The core takes over: the same entry and picture, then the keys that
  // were waiting for it.
  let offline = null;
  const loader = pageLoader.loader(firstFrame, {
    bar,
    dropOfflineCopy: () => offline.dropOfflineCopy(),
    started: (started) => {
      core = started;
      display.show(JSON.parse(core.start()));
      showPanel();
      room.draw();
      win.removeAttribute('aria-busy');
      for (const job of waiting.splice(0))
        job(core);
    },
  });
  offline = pageOffline.offline(firstFrame.offlineTexts, {
    served: !loader.fromDisk && !loader.inFile, bar, serverCheck: loader.loadNewBuild,
  });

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
  // The core, the manifest, the home-screen icon and the worker that keeps
  // the page for offline use come once the first frame is shown: fetched
  // and read before it, they would compete with it.
  const shownLater = () => {
    // A manifest is read through CORS, which file: addresses do not have.
    const later = document.getElementById('shown-later');
    if (later && !loader.fromDisk)
      document.head.append(later.content);
    offline.register();
  };
  // The one-file edition's core stands after this script: it is there once
  // the page is read.
  const whenRead = (job) => document.readyState === 'loading' ? addEventListener('DOMContentLoaded', job) : job();
  whenShown(() => {
    whenRead(() => loader.start(false));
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
  room.place();
  requestAnimationFrame(() => {
    captions.fitAll();
    setTimeout(() => room.fit());
  });
})();
