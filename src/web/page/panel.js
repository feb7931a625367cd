'use strict';
// The lesson panel beside the window in the room, with 「全画面」, or under
// it on the printed sheet: the legend as a list, the table of values as a
// table with its header cells, and the key that shows or hides them with
// the graphs' numbers on the plane. Everything in it, its boxes, texts and
// captions, is the core's answer (core.panel, core.paperPanel); the panel
// is drawn in the window's layout pixels at the core's own scale and
// corner, and hiding it moves nothing.
const pagePanel = (() => {
  // A box in the window's layout pixels, or (from) within the panel's own.
  const at = (element, box, from = [0, 0]) => {
    element.style.left = box[0] - from[0] + 'px';
    element.style.top = box[1] - from[1] + 'px';
    element.style.width = box[2] + 'px';
    element.style.height = box[3] + 'px';
  };
  // Each element's text (its one child) shown smaller where it outgrows
  // its box (a browser's minimum font size), as the captions are: all
  // measured first, as shown (at the window's scale in the room), then set.
  const fitAll = (elements) => {
    const boxes = elements.map((e) => {
      const [box, text] = [e.getBoundingClientRect(), e.firstChild.getBoundingClientRect()];
      // Not laid out (hidden): left as it is.
      const shrink = text.width > 0 && text.height > 0 ? Math.min(1, box.width / text.width, box.height / text.height) : 1;
      return pageCaptions.shrunkBox(e.offsetWidth, e.offsetHeight, shrink);
    });
    elements.forEach((element, i) => boxes[i] && Object.assign(element.style, boxes[i]));
  };
  const make = (tag, className, text) => {
    const element = document.createElement(tag);
    if (className)
      element.className = className;
    if (text !== undefined)
      element.textContent = text;
    return element;
  };
  // A cell's value as the core wrote it, a fraction stacked from the
  // core's parts: numerator over the bar over the denominator, the sign
  // before it; heard as the core says it.
  const written = ({ text, spoken, sign, numerator, denominator }) => {
    const whole = make('span');
    if (!denominator || denominator === 1) {
      whole.textContent = text;
    } else {
      const stacked = make('span', 'fraction');
      stacked.append(make('span', 'numerator', String(numerator)), make('span', 'denominator', String(denominator)));
      whole.append(sign, stacked);
    }
    if (spoken === undefined || spoken === text)
      return whole;
    whole.setAttribute('aria-hidden', 'true');
    const both = make('span');
    both.append(whole, make('span', 'spoken', spoken));
    return both;
  };
  // A legend line from the core's runs (text boxes and the fraction's bar),
  // heard as the core says it.
  const legendLine = (entry, line, from) => {
    const item = make('li');
    item.style.color = colourHex(entry.colour);
    const drawn = make('span', 'runs');
    drawn.setAttribute('aria-hidden', 'true');
    for (const run of line.runs) {
      const text = make('span', 'run', run.text);
      at(text, run.box, from);
      text.style.fontSize = run.px + 'px';
      text.style.lineHeight = run.box[3] + 'px';
      drawn.append(text);
    }
    if (line.bar) {
      const bar = make('span', 'bar');
      at(bar, line.bar, from);
      drawn.append(bar);
    }
    item.append(drawn, make('span', 'spoken', entry.spoken));
    return item;
  };
  const cell = (tag, content, rgb) => {
    const element = make(tag);
    element.append(content);
    if (rgb !== undefined)
      element.style.color = colourHex(rgb);
    return element;
  };
  // A row per graph (the band below) or a column per graph (the column).
  const table = (answer, p) => {
    const shown = answer.table.rows.filter((row) => p.tableShown.numbers.includes(row.number));
    const element = make('table');
    element.setAttribute('aria-label', answer.names.table);
    const head = (x) => {
      const th = cell('th', written(x));
      th.scope = p.graphsAsRows ? 'col' : 'row';
      return th;
    };
    const graphHead = (row) => {
      const th = cell('th', row.mark, row.colour);
      th.scope = p.graphsAsRows ? 'row' : 'col';
      th.setAttribute('aria-label', row.spoken);
      return th;
    };
    const lines = [];
    if (p.graphsAsRows) {
      lines.push([cell('th', written({ text: answer.table.corner })), ...answer.table.xs.map(head)]);
      for (const row of shown)
        lines.push([graphHead(row), ...row.ys.map((y) => cell('td', written(y), row.colour))]);
    } else {
      const corner = cell('th', written({ text: answer.table.corner }));
      lines.push([corner, ...shown.map(graphHead)]);
      answer.table.xs.forEach((x, i) =>
        lines.push([head(x), ...shown.map((row) => cell('td', written(row.ys[i]), row.colour))]));
    }
    for (const line of lines) {
      const tr = make('tr');
      tr.append(...line);
      element.append(tr);
    }
    return element;
  };

  // pressKey(shown) tells the core's picture to show or hide the numbers.
  const panel = (onToggle) => {
    const element = document.getElementById('lesson-panel');
    const content = document.getElementById('lesson-panel-content');
    const key = document.getElementById('lesson-panel-key');
    let shown = true;
    let last = null;
    let keyPlacing = '';
    // The caption written only where it changes: written again, even the
    // same, it is laid out and painted again at every answer.
    const label = () => {
      if (!last)
        return;
      const caption = shown ? last.key.shownCaption : last.key.hiddenCaption;
      if (key.textContent !== caption)
        key.replaceChildren(make('span', '', caption));
      key.setAttribute('aria-label', shown ? last.key.shownName : last.key.hiddenName);
      content.hidden = !shown;
      // Placed and fitted again only where its caption or box changed:
      // measuring lays the page out.
      const placing = JSON.stringify([caption, last.key.px, last.view.panel.key, last.view.panel.box]);
      if (placing === keyPlacing)
        return;
      keyPlacing = placing;
      key.style.fontSize = last.key.px + 'px';
      key.style.transform = '';
      at(key, last.view.panel.key, last.view.panel.box);
      fitAll([key]);
    };
    key.addEventListener('click', () => {
      shown = !shown;
      label();
      onToggle(shown);
    });
    // The core's answer drawn: the panel's boxes and what they hold.
    const show = (answer) => {
      last = answer;
      const view = answer.view;
      const p = view.panel;
      element.hidden = !p;
      if (!p)
        return;
      // Over the panel's own box alone: laid over the window, it would
      // change how the browser paints the window's text.
      const s = view.panelScale;
      element.style.transform =
        `translate(${view.panelLeft + p.box[0] * s}px, ${view.panelTop + p.box[1] * s}px) scale(${s})`;
      at(element, p.box, p.box);
      // On paper, from the window's corner to the panel's own (style.css).
      element.style.setProperty('--paper-left', p.box[0] + 'px');
      element.style.setProperty('--paper-top', p.box[1] + 'px');
      const legend = make('ul', 'legend');
      legend.setAttribute('aria-label', answer.names.legend);
      legend.style.fontSize = p.legendPx + 'px';
      p.legendLines.forEach((line, i) =>
        legend.append(legendLine(answer.legend.find((e) => e.number === p.legendShown.numbers[i]), line, p.box)));
      const values = table(answer, p);
      const tableBox = make('div', 'values');
      at(tableBox, p.table, p.box);
      tableBox.style.fontSize = p.tablePx + 'px';
      tableBox.append(values);
      const parts = [legend, tableBox];
      for (const [more, box] of [[p.legendShown, p.legendMore], [p.tableShown, p.tableMore]]) {
        if (more.more > 0) {
          const note = make('p', 'more', more.moreText);
          at(note, box, p.box);
          parts.push(note);
        }
      }
      content.replaceChildren(...parts);
      label();
    };
    return { show, shown: () => shown, element };
  };
  // The graphs' numbers on the plane, onto the canvas at the core's device
  // pixels: the light box, the line that joins a crowded curve's number to
  // it, and the mark centred in the box, in the curve's colour. Only on the
  // surface the answer was worked out for.
  const paintNumbers = (context, side, answer, family) => {
    if (!context || answer.view.surfaceSide !== side)
      return;
    for (const n of answer.view.planeNumbers) {
      const [left, top, width, height] = n.box;
      if (n.joined) {
        context.strokeStyle = colourHex(n.colour);
        context.lineWidth = n.lineWidth;
        context.beginPath();
        context.moveTo(n.from[0], n.from[1]);
        context.lineTo(n.to[0], n.to[1]);
        context.stroke();
      }
      context.fillStyle = colourHex(answer.view.planeNumberBackground);
      context.fillRect(left, top, width, height);
      context.fillStyle = colourHex(n.colour);
      context.font = `bold ${n.px}px ${family}`;
      context.textAlign = 'center';
      context.textBaseline = 'middle';
      context.fillText(n.mark, left + width / 2, top + height / 2);
    }
  };
  // The numbers on the axes, as positioned elements in the plot beside the
  // axis names, in their type; none for no answer. Made again only when
  // they change.
  // All in one layer over the plot: as the plot's own children over its
  // canvas, each would be a layer of its own to the browser, which then
  // paints the keys' text differently.
  let axisText = null;
  const axisNumbers = (plot, answer) => {
    const text = answer ? JSON.stringify(answer.axisNumbers) : '';
    if (text === axisText)
      return;
    axisText = text;
    let layer = plot.querySelector('.axis-numbers');
    if (!layer) {
      layer = make('div', 'axis-numbers');
      layer.setAttribute('aria-hidden', 'true');
      plot.append(layer);
    }
    const numbers = (answer ? answer.axisNumbers : []).map((n) => {
      const element = make('div', 'label axis axis-number');
      element.append(make('span', '', n.text));
      at(element, n.box);
      return element;
    });
    layer.replaceChildren(...numbers);
    fitAll(numbers);
  };
  return { written, panel, paintNumbers, axisNumbers };
})();
if (typeof module === 'object')
  module.exports = pagePanel;
