'use strict';
// The page's window as markup and a stylesheet, written at build time from
// the core's layout and its start-up entry: the browser builds the window
// while it reads the page, and app.js only finds its parts. Every place,
// size, colour and font family comes from the layout; the stylesheet holds them,
// as the page's security policy admits no style attributes.

const { colourHex, eachDrawingOrder } = require('./drawing_orders.js');

const fontFamilies = (list, generic) => list.map((family) => `"${family}"`).join(', ') + ', ' + generic;
// Text and attribute values as HTML.
const escape = (text) => String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
  .replace(/"/g, '&quot;');
const box = ([left, top, width, height]) => `left: ${left}px; top: ${top}px; width: ${width}px; height: ${height}px;`;

// The start-up picture (the core's drawing orders at one device pixel to
// the CSS pixel) as a drawing the browser scales itself: the window's first
// frame shows it without waiting on a canvas, which app.js draws over it at
// the surface's own device pixels right after. Consecutive fills of one
// colour make one path.
function pictureDrawing(layout, picture) {
  const paths = [];
  let fills = null;
  eachDrawingOrder(picture.orders, layout.orders, (colour, left, top, width, height) => {
    if (!fills || fills.colour !== colour)
      paths.push(fills = { colour, d: [] });
    fills.d.push(`M${left} ${top}h${width}v${height}h${-width}z`);
  }, (colour, pen, orders, first, end) => {
    const points = [];
    for (let p = first; p < end; p += 2)
      points.push(`${orders[p]} ${orders[p + 1]}`);
    paths.push({ stroke: colour, width: pen, d: ['M' + points.join('L')] });
    fills = null;
  });
  const side = picture.side;
  const [, , plotWidth, plotHeight] = layout.plot.box;
  return `<svg class="stand-in" width="${plotWidth}" height="${plotHeight}" viewBox="0 0 ${side} ${side}"` +
    ' aria-hidden="true" focusable="false">' + paths.map((path) => path.stroke
    ? `<path fill="none" stroke="${path.stroke}" stroke-width="${path.width}" stroke-linecap="round"` +
      ` stroke-linejoin="round" d="${path.d.join('')}"/>`
    : `<path fill="${path.colour}" d="${path.d.join('')}"/>`).join('') + '</svg>';
}

// Element ids: the layout's names, and key-N for key N (app.js finds the
// keys by their order).
const keyId = (key) => `key-${key}`;
const formulaId = 'formula';

function barRules({ margin, bar }) {
  const edges = (sides) => sides.map((side) => `${side}: ${margin}px;`).join(' ');
  return [
    `#board-bar.right { ${edges(['top', 'right', 'bottom'])} width: ${bar}px; }`,
    // Below the window the bar may grow up towards it (app.js bounds it)
    // for a note of more lines than the bar's thickness holds.
    `#board-bar.bottom { ${edges(['left', 'right', 'bottom'])} min-height: ${bar}px; }`,
    `#full-screen { min-width: ${bar}px; min-height: ${bar}px; }`,
  ];
}

// The scale that fits a block of width × height to the printed page
// (tan(atan2(a, b)) is a / b as a plain number). A browser without those
// functions keeps the share before, which fits A4 upright.
const paperZoom = (width, height) =>
  `zoom: 0.9; zoom: min(1, tan(atan2(100vw, ${width}px)), tan(atan2(100vh, ${height}px)));`;

const smallestCaption = (layout) =>
  Math.min(layout.axisPx, layout.panel.px, ...layout.cells.map((cell) => cell.px), ...layout.keys.map((key) => key.px));

function windowMarkup(layout, entry, picture) {
  const rules = [
    `#stage { width: ${layout.width}px; height: ${layout.height}px; }`,
    `#window { width: ${layout.width}px; height: ${layout.height}px; background: ${colourHex(layout.windowColour)};` +
      ` font-family: ${fontFamilies(layout.proportionalFamilies, 'sans-serif')}; }`,
    // The bar beside the window and the page's heading in the window's
    // fonts: a family of their own would be one more for the browser to
    // look up before the first frame.
    `#board-bar, #lesson-panel, h1 { font-family: ${fontFamilies(layout.proportionalFamilies, 'sans-serif')}; }`,
    // The bar within the room's margin, as thick as the core's placing of
    // the window leaves it room for; its control as large.
    `#board-bar { gap: ${layout.room.gap}px; }`,
    // The note beside the window no smaller than the window's smallest caption.
    `#offline-note { font-size: ${smallestCaption(layout)}px; }`,
    ...barRules(layout.room),
    `.plot { ${box(layout.plot.box)} }`,
    `.plot canvas { width: ${layout.plot.box[2]}px; height: ${layout.plot.box[3]}px; }`,
    `.axis { font: ${layout.axisPx}px ${fontFamilies(layout.fixedFamilies, 'monospace')}; }`,
    // Round the surface or a key once the keyboard moved or used the focus,
    // in the green beside it; scaled with the window.
    `.plot canvas:focus-visible, .key:focus-visible { outline: ${layout.focusMark.width}px solid` +
      ` ${colourHex(layout.focusMark.colour)}; outline-offset: ${layout.focusMark.gap}px; }`,
    // On paper, whole: the window alone, or with the band under it as one
    // block, 1:1 where the page has room, else scaled down to it.
    `@media print { #stage { width: ${layout.width}px !important; height: ${layout.height}px !important;` +
      ` ${paperZoom(layout.width, layout.height)} }` +
      ` .band-on-paper #stage, .band-on-paper #lesson-panel { ${paperZoom(layout.paper.width, layout.paper.height)} } }`,
  ];
  const depth = (name) => {
    const index = layout.stackTopFirst.indexOf(name);
    return index < 0 ? '' : ` z-index: ${layout.stackTopFirst.length - index};`;
  };
  const html = [];

  // The surface first: it comes first in the focus order, as on the desktop.
  html.push(`<div class="plot">${pictureDrawing(layout, picture)}` +
    `<canvas role="img" tabindex="0" aria-label="${escape(entry.pictureLabel)}"></canvas>`);
  for (const axis of layout.axes) {
    rules.push(`#${axis.name} { ${box(axis.box)} }`);
    html.push(`<div id="${axis.name}" class="label axis" aria-hidden="true">${escape(axis.caption)}</div>`);
  }
  html.push('</div>');

  const panel = layout.panel;
  rules.push(`#${panel.name} { ${box(panel.box)} background: ${colourHex(layout.panelColour)}; font-size: ${panel.px}px;${depth(panel.name)} }`);
  // The panel always holds the formula as read aloud; what a key did is
  // said elsewhere (below). Not a description of the keys: a screen reader
  // reads out each change of the focused key's description, which would
  // say every formula twice.
  html.push(`<div id="${panel.name}" class="label"><div id="${formulaId}" class="spoken">` +
    `${escape(entry.formulaPanel)}</div></div>`);
  for (const cell of layout.cells) {
    const [caption, visible] = entry.cells[cell.cell];
    rules.push(`#${cell.name} { ${box(cell.box)} background: ${colourHex(layout.panelColour)}; font-size: ${cell.px}px;` +
      ` font-weight: ${cell.bold ? 'bold' : 'normal'}; text-align: ${cell.centred ? 'center' : 'left'};${depth(cell.name)} }`);
    html.push(`<div id="${cell.name}" class="label" aria-hidden="true"${visible ? '' : ' hidden'}>${escape(caption)}</div>`);
  }
  // The status line is kept up to date but never shown nor heard: not laid
  // out at all.
  const status = layout.status;
  rules.push(`#${status.name} { ${box(status.box)}${depth(status.name)} }`);
  html.push(`<div id="${status.name}" class="label" hidden>${escape(entry.status)}</div>`);

  // The keys stand in the order Tab reaches them; screen readers list them
  // in the core's reading order, the rows of the screen. The formula is
  // their details: asking where one is (a screen reader's one command)
  // gives it as it now reads, and unlike a description a change of it is
  // not read out again on the focused key.
  html.push(`<div class="keys" aria-owns="${layout.readingOrder.map(keyId).join(' ')}" aria-details="${formulaId}">`);
  for (const key of layout.keys) {
    rules.push(`#${keyId(key.key)} { ${box(key.box)} font-size: ${key.px}px; }`);
    html.push(`<button type="button" id="${keyId(key.key)}" class="key" aria-label="${escape(key.name)}">` +
      `${escape(key.caption)}</button>`);
  }
  html.push('</div>');
  html.push('<div class="spoken said" aria-live="polite" aria-atomic="true"></div>');
  return { html: html.join('\n'), css: rules.join('\n') };
}

module.exports = { escape, windowMarkup };
