'use strict';
// A caption that does not fit its box (in a face wider than the desktop's,
// or at the browser's minimum font size) is shown smaller rather than cut:
// its box is widened and heightened by the lacking share and scaled back by
// it, so that it covers the same place. One that fits is left as the layout
// has it. All are measured first, then set: one layout.
const pageCaptions = (() => {
  // The share a caption is shown at: 1 where it fits, or where it is not
  // laid out (hidden) and so cannot be measured.
  const shrinkOf = (size) => size.offsetWidth
    ? Math.min(1, size.clientWidth / size.scrollWidth, size.clientHeight / size.scrollHeight) : 1;
  // The box that, scaled by shrink, covers the caption's own; null where it
  // is left as it is.
  const shrunkBox = (width, height, shrink) => shrink >= 1 ? null
    : { width: width / shrink + 'px', height: height / shrink + 'px', transform: `scale(${shrink})` };

  const fit = (elements) => {
    for (const element of elements)
      element.style.width = element.style.height = element.style.transform = '';
    const boxes = elements.map((e) => shrunkBox(e.offsetWidth, e.offsetHeight, shrinkOf(e)));
    elements.forEach((element, i) => boxes[i] && Object.assign(element.style, boxes[i]));
  };

  // The captions are looked at as the first frame is laid out (fitAll),
  // the cells again whenever the core changes them.
  const watch = (win, layout, buttons, cells) => {
    const captions = layout.axes.map((axis) => document.getElementById(axis.name)).concat(buttons, cells);
    // Only a change to a cell is looked at: measuring lays the window out,
    // which a key that changes no cell (「グラフ」) should not pay for.
    const cellChanged = (record) => cells.includes(record.target) || cells.includes(record.target.parentNode);
    new MutationObserver((records) => records.some(cellChanged) && fit(cells)).observe(win,
      { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['hidden'] });
    return { fitAll: () => fit(captions) };
  };
  return { shrinkOf, shrunkBox, watch };
})();
if (typeof module === 'object')
  module.exports = pageCaptions;
