'use strict';
// The window's display: what the core's entry says, shown in the window's
// parts; the core's drawing orders painted onto the canvas; and what a key
// did, said once for screen readers.
const pageDisplay = (() => {
  const display = (win, layout) => {
    const canvas = win.querySelector('canvas');
    const standIn = win.querySelector('.stand-in');
    const formula = document.getElementById('formula');
    const said = win.querySelector('.said');
    const status = document.getElementById(layout.status.name);
    const cells = [];
    for (const cell of layout.cells)
      cells[cell.cell] = document.getElementById(cell.name);

    // The core's drawing orders onto a canvas's context (drawing_orders.js).
    const paintOn = (target, orders) => eachDrawingOrder(orders, layout.orders, (colour, left, top, width, height) => {
      target.fillStyle = colour;
      target.fillRect(left, top, width, height);
    }, (colour, pen, points, first, end) => {
      target.strokeStyle = colour;
      target.lineWidth = pen;
      target.beginPath();
      target.moveTo(points[first], points[first + 1]);
      for (let p = first + 2; p < end; p += 2)
        target.lineTo(points[p], points[p + 1]);
      target.stroke();
    });
    const contextOf = (surface) => {
      const made = surface.getContext('2d', { alpha: false });
      made.lineCap = made.lineJoin = 'round';
      return made;
    };
    let context = null;
    // While something is painted over the core's picture (over(context):
    // the graphs' numbers), the picture without it, beside the canvas: the
    // core's next orders are painted there and the canvas copied from it,
    // then painted over again. A curve drawn under the numbers so costs its
    // own strokes and a copy, not the whole picture again; opaque pixels
    // copied one to one are the pixels the whole picture would give.
    let under = null;
    const layer = (side) => {
      const surface = document.createElement('canvas');
      surface.width = surface.height = side;
      return contextOf(surface);
    };
    const showUnder = (over) => {
      context.drawImage(under.canvas, 0, 0);
      if (over)
        over(context);
      else
        under = null;
    };
    // The core's orders since the last, onto the picture, under over(context) where given.
    const paint = (orders, over = null) => {
      if (!under && !over) {
        paintOn(context, orders);
        return;
      }
      if (!under) {
        // Nothing stands over the canvas yet: it is the picture.
        under = layer(canvas.width);
        under.drawImage(canvas, 0, 0);
      }
      paintOn(under, orders);
      showUnder(over);
    };
    // The canvas made `side` device pixels square and the picture painted
    // on it, scaled where it was drawn at another side, and over(context)
    // over it where given; drawn, it takes the place of the markup's drawing.
    const draw = (picture, side, over = null) => {
      canvas.width = canvas.height = side;
      context = contextOf(canvas);
      under = over ? layer(side) : null;
      const target = under || context;
      if (side !== picture.side)
        target.scale(side / picture.side, side / picture.side);
      paintOn(target, picture.orders);
      if (under)
        showUnder(over);
      standIn.remove();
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
    return { cells, show, paint, draw, canvas };
  };
  return { display };
})();
