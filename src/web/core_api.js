// The core's functions under the names the page uses: texts come back as
// JSON, the drawing orders as a view of the wasm memory (valid until the
// next call).
Module.start = () => UTF8ToString(_quarvelle_start());
Module.press = (key) => UTF8ToString(_quarvelle_press(key));
Module.panel = (width, height, ratio, withBar, barDepth) =>
  UTF8ToString(_quarvelle_panel(width, height, ratio, withBar ? 1 : 0, barDepth));
Module.paperPanel = (ratio) => UTF8ToString(_quarvelle_paper_panel(ratio));
Module.redraw = (ratio) => _quarvelle_redraw(ratio);
Module.fingerDown = (finger, key) => _quarvelle_finger_down(finger, key);
Module.fingerUp = (finger, key) => _quarvelle_finger_up(finger, key);
Module.fingerCancel = (finger) => _quarvelle_finger_cancel(finger);
Module.orders = () => HEAPF64.subarray(_quarvelle_orders() / 8, _quarvelle_orders() / 8 + _quarvelle_order_count());
