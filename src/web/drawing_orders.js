'use strict';
// The core's drawing orders, walked: a flat list of numbers where a fill is
// its code, colour, left, top, width and height, and a stroke its code,
// colour, pen width, point count and the points' x, y. Each fill is handed
// to fill(colour, left, top, width, height), each stroke to
// stroke(colour, pen, orders, first, end), its points being orders[first]
// to orders[end - 1] as x, y pairs. Colours as CSS writes them. Shared by
// the page's script, which paints the canvas, and the build, which draws the
// first frame's picture into the markup.
const colourHex = (colour) => '#' + (colour | 0x1000000).toString(16).slice(1);

function eachDrawingOrder(orders, codes, fill, stroke) {
  for (let i = 0; i < orders.length;) {
    if (orders[i] === codes.fill) {
      fill(colourHex(orders[i + 1]), orders[i + 2], orders[i + 3], orders[i + 4], orders[i + 5]);
      i += 6;
    } else {
      const end = i + 4 + 2 * orders[i + 3];
      stroke(colourHex(orders[i + 1]), orders[i + 2], orders, i + 4, end);
      i = end;
    }
  }
}

if (typeof module === 'object')
  module.exports = { colourHex, eachDrawingOrder };
