'use strict';
// The window in the room it is given and at the screen's pixel ratio. It
// fills the room, with the bar of the full-screen control and the offline
// note beside it, by the core's rule (the room module, carried in the first
// frame's data and compiled at once: small enough for that, as the core
// proper is not). The room is the layout viewport's, the root's client box.
// Not innerWidth: on a phone the browser widens that to take in a page wider
// than the screen. The canvas is drawn at the device pixels it covers, and
// again when they change.
const pageRoom = (() => {
  // The stage's size and the window's transform for the rule's answer.
  // Moved by the transform, not by the stage's place: a transform keeps the
  // fraction that lands the surface on a device pixel, where layout would
  // round it to its own units.
  const frame = (where, layout) => ({
    width: where.left + layout.width * where.scale,
    height: where.top + layout.height * where.scale,
    transform: `translate(${where.left}px, ${where.top}px) scale(${where.scale})`,
  });
  // Of the pictures the first frame carries (by ratio), the one for a
  // surface at that ratio: its own, or the nearest larger; past the largest,
  // the largest.
  const carriedPicture = (pictures, wanted) => {
    const carried = Object.keys(pictures).map(Number).sort((a, b) => a - b);
    return pictures[carried.find((r) => r >= wanted) || carried[carried.length - 1]];
  };
  // A larger carried picture is drawn scaled down onto the surface's own
  // device pixels: as a canvas of its own size it would cost its extra
  // pixels at the first frame, and be scaled down by the browser anyway. A
  // smaller one is left to the browser to scale up.
  const carriedSide = (pictureSide, surfaceWidth, ratio) => Math.min(pictureSide, Math.round(surfaceWidth * ratio));

  // Where no WebAssembly may run (an old browser, a server's policy without
  // 'wasm-unsafe-eval') nothing is placed: the core cannot run either, and
  // the page says why in the window's place.
  const compileRule = (base64) => {
    if (typeof WebAssembly !== 'object')
      return null;
    try {
      return new WebAssembly.Instance(new WebAssembly.Module(
        Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)))).exports;
    } catch (error) {
      return null;
    }
  };

  // coreNow() gives the core once it is ready, else null; over() what to
  // paint over each picture the core draws (display.draw), or null;
  // placed() follows each placing of the window and says whether the
  // picture must be drawn again for it; printing(on) comes before the
  // picture is drawn for paper and before it is drawn for the screen again.
  const room = (firstFrame, display, coreNow, { over = () => null, placed = () => {}, printing = () => {} } = {}) => {
    const layout = firstFrame.layout;
    const rule = compileRule(firstFrame.room);
    const root = document.documentElement;
    const stage = document.getElementById('stage');
    const win = document.getElementById('window');
    const bar = document.getElementById('board-bar');
    let ratio = 0;
    let scale = 1;
    let onPaper = false;
    let panelShown = false;

    // Drawn by the core, or before it is ready from the first frame's
    // picture; at a ratio the first frame does not carry (a window scaled
    // to a board), its nearest larger picture stands in until the core
    // draws the exact one.
    const draw = () => {
      const core = coreNow();
      if (core) {
        const side = core.redraw(ratio);
        display.draw({ side, orders: core.orders() }, side, over());
        return;
      }
      const picture = carriedPicture(firstFrame.pictures, ratio);
      display.draw(picture, carriedSide(picture.side, layout.plot.box[2], ratio));
    };
    // The bar's height where it stands below the window: its usual
    // thickness, or more where what it holds (a long note, in a large
    // type) needs it. Laid out below to be measured, then put back.
    let depth = 0;
    const measureDepth = () => {
      if (bar.hidden)
        return 0;
      const [side, most] = [bar.className, bar.style.maxHeight];
      bar.className = 'bottom';
      bar.style.maxHeight = '';
      const height = bar.getBoundingClientRect().height;
      bar.className = side;
      bar.style.maxHeight = most;
      return height;
    };
    const place = () => {
      if (!rule)
        return;
      depth = measureDepth();
      rule.place(root.clientWidth, root.clientHeight, devicePixelRatio, bar.hidden ? 0 : 1, depth);
      const where = { scale: rule.scale(), left: rule.left(), top: rule.top() };
      const at = frame(where, layout);
      scale = where.scale;
      panelShown = rule.panelScale() > 0;
      bar.className = rule.barAtRight() ? 'right' : 'bottom';
      // Below the window and the panel, the bar may grow up to the gap beneath them.
      bar.style.maxHeight = bar.className === 'bottom'
        ? root.clientHeight - layout.room.margin - layout.room.gap - rule.bottom() + 'px' : '';
      stage.style.width = at.width + 'px';
      stage.style.height = at.height + 'px';
      win.style.transform = at.transform;
      return placed();
    };
    // Placed, and drawn anew where the surface's device pixels changed.
    const fit = () => {
      const again = place();
      const wanted = devicePixelRatio * scale;
      if ((wanted === ratio && !again) || onPaper)
        return;
      ratio = wanted;
      draw();
    };
    // The ratio changes with the zoom and the screen. Mostly a resize or
    // the resolution query announces it, though the ratio may settle only
    // after the event (look again at the next frame); but a change of the
    // ratio alone can come with no event at all, or with one that still
    // reads the old ratio: a slow look at the ratio catches those.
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
      if (!onPaper && devicePixelRatio * scale !== ratio)
        fit();
    }, 500);
    // The picture is printed at the core's ratio for paper (the stylesheet
    // scales the sheet to the page), and drawn for the screen again after.
    addEventListener('beforeprint', () => {
      onPaper = true;
      printing(true);
      ratio = layout.paper.ratio;
      draw();
    });
    addEventListener('afterprint', () => {
      onPaper = false;
      printing(false);
      fit();
    });
    const watch = () => {
      watchRatio();
      addEventListener('resize', refit);
    };
    // Whether the lesson panel stands beside the window, by the rule, and
    // the bar's height below as the window was placed with it.
    return { place, fit, refit, draw, watch, panelShown: () => panelShown, barDepth: () => depth };
  };
  return { frame, carriedPicture, carriedSide, room };
})();
if (typeof module === 'object')
  module.exports = pageRoom;
