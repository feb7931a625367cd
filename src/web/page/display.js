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

    // The core's drawing orders onto the canvas (drawing_orders.js).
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
    // The canvas made `side` device pixels square and the picture painted
    // on it, scaled where it was drawn at another side; drawn, it takes
    // the place of the markup's drawing.
    const draw = (picture, side) => {
      canvas.width = canvas.height = side;
      context = canvas.getContext('2d', { alpha: false });
      context.lineCap = context.lineJoin = 'round';
      if (side !== picture.side)
        context.scale(side / picture.side, side / picture.side);
      paint(picture.orders);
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
    return { cells, show, paint, draw, context: () => context, canvas };
  };
  return { display };
})();
