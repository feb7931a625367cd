'use strict';
// The lesson panel beside the window in the room, with 「全画面」: the
// legend as a list, the table of values as a table with its header cells,
// and the key that shows or hides them with the graphs' numbers on the
// plane. Everything in it, its boxes, texts and captions, is the core's
// answer (core.panel); the panel is drawn in the window's layout pixels at
// the core's own scale and corner, and hiding it moves nothing.
const pagePanel = (() => {
  const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');
  const at = (element, box) => {
    element.style.left = box[0] + 'px';
    element.style.top = box[1] + 'px';
    element.style.width = box[2] + 'px';
    element.style.height = box[3] + 'px';
  };
  const make = (tag, className, text) => {
    const element = document.createElement(tag);
    if (className)
      element.className = className;
    if (text !== undefined)
      element.textContent = text;
    return element;
  };
  // A cell's text as the core wrote it, a fraction stacked: numerator over
  // the bar over the denominator, the sign before it; heard as the core
  // says it.
  const written = (text, spoken) => {
    const fraction = /^(−?)(\d+)\/(\d+)$/.exec(text);
    const whole = make('span');
    if (!fraction) {
      whole.textContent = text;
    } else {
      const stacked = make('span', 'fraction');
      stacked.append(make('span', 'numerator', fraction[2]), make('span', 'denominator', fraction[3]));
      whole.append(fraction[1], stacked);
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
  const legendLine = (entry, line) => {
    const item = make('li');
    item.style.color = colour(entry.colour);
    const drawn = make('span', 'runs');
    drawn.setAttribute('aria-hidden', 'true');
    for (const run of line.runs) {
      const text = make('span', 'run', run.text);
      at(text, run.box);
      text.style.fontSize = run.px + 'px';
      text.style.lineHeight = run.box[3] + 'px';
      drawn.append(text);
    }
    if (line.bar) {
      const bar = make('span', 'bar');
      at(bar, line.bar);
      drawn.append(bar);
    }
    item.append(drawn, make('span', 'spoken', entry.spoken));
    return item;
  };
  const cell = (tag, content, rgb) => {
    const element = make(tag);
    element.append(content);
    if (rgb !== undefined)
      element.style.color = colour(rgb);
    return element;
  };
  // A row per graph (the band below) or a column per graph (the column).
  const table = (answer, p) => {
    const shown = answer.table.rows.filter((row) => p.tableShown.numbers.includes(row.number));
    const element = make('table');
    element.setAttribute('aria-label', answer.names.table);
    const head = (x) => {
      const th = cell('th', written(x.text, x.spoken));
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
      lines.push([cell('th', written(answer.table.corner)), ...answer.table.xs.map(head)]);
      for (const row of shown)
        lines.push([graphHead(row), ...row.ys.map((y) => cell('td', written(y.text, y.spoken), row.colour))]);
    } else {
      const corner = cell('th', written(answer.table.corner));
      lines.push([corner, ...shown.map(graphHead)]);
      answer.table.xs.forEach((x, i) =>
        lines.push([head(x), ...shown.map((row) => cell('td', written(row.ys[i].text, row.ys[i].spoken), row.colour))]));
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
    // The caption written only where it changes: written again, even the
    // same, it is laid out and painted again at every answer.
    const label = () => {
      if (!last)
        return;
      const caption = shown ? last.key.shownCaption : last.key.hiddenCaption;
      if (key.textContent !== caption)
        key.textContent = caption;
      key.setAttribute('aria-label', shown ? last.key.shownName : last.key.hiddenName);
      key.style.fontSize = last.key.px + 'px';
      content.hidden = !shown;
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
      element.style.transform = `translate(${view.panelLeft}px, ${view.panelTop}px) scale(${view.panelScale})`;
      at(element, [0, 0, p.box[0] + p.box[2], p.box[1] + p.box[3]]);
      // On paper the panel stands under the plane: its own corner there.
      element.style.setProperty('--print-left', -p.box[0] + 'px');
      element.style.setProperty('--print-top', -p.box[1] + 'px');
      at(key, p.key);
      const legend = make('ul', 'legend');
      legend.setAttribute('aria-label', answer.names.legend);
      legend.style.fontSize = p.legendPx + 'px';
      p.legendLines.forEach((line, i) =>
        legend.append(legendLine(answer.legend.find((e) => e.number === p.legendShown.numbers[i]), line)));
      const values = table(answer, p);
      const tableBox = make('div', 'values');
      at(tableBox, p.table);
      tableBox.style.fontSize = p.tablePx + 'px';
      tableBox.append(values);
      const parts = [legend, tableBox];
      for (const [more, box] of [[p.legendShown, p.legendMore], [p.tableShown, p.tableMore]]) {
        if (more.more > 0) {
          const note = make('p', 'more', more.moreText);
          at(note, box);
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
        context.strokeStyle = colour(n.colour);
        context.lineWidth = n.lineWidth;
        context.beginPath();
        context.moveTo(n.from[0], n.from[1]);
        context.lineTo(n.to[0], n.to[1]);
        context.stroke();
      }
      context.fillStyle = '#ffffff';
      context.fillRect(left, top, width, height);
      context.fillStyle = colour(n.colour);
      context.font = `bold ${n.px}px ${family}`;
      context.textAlign = 'center';
      context.textBaseline = 'middle';
      context.fillText(n.mark, left + width / 2, top + height / 2);
    }
  };
  // The numbers on the axes, as positioned elements in the plot beside the
  // axis names, in their type; none for no answer. Made again only when
  // they change.
  let axisText = null;
  const axisNumbers = (plot, answer) => {
    const text = answer ? JSON.stringify(answer.axisNumbers) : '';
    if (text === axisText)
      return;
    axisText = text;
    plot.querySelectorAll('.axis-number').forEach((old) => old.remove());
    plot.append(...(answer ? answer.axisNumbers : []).map((n) => {
      const element = make('div', 'label axis axis-number', n.text);
      element.setAttribute('aria-hidden', 'true');
      at(element, n.box);
      element.style.textAlign = 'center';
      element.style.lineHeight = n.box[3] + 'px';
      return element;
    }));
    // Shown smaller where the browser's minimum font size outgrows the box.
    pageCaptions.fit([...plot.querySelectorAll('.axis-number')]);
  };
  return { written, panel, paintNumbers, axisNumbers };
})();
if (typeof module === 'object')
  module.exports = pagePanel;
