// The core's functions under the names the page uses: texts come back as
// JSON, the drawing orders as a view of the wasm memory (valid until the
// next call).
Module.start = () => UTF8ToString(_quarvelle_start());
Module.press = (key) => UTF8ToString(_quarvelle_press(key));
Module.redraw = (ratio) => _quarvelle_redraw(ratio);
Module.orders = () => HEAPF64.subarray(_quarvelle_orders() / 8, _quarvelle_orders() / 8 + _quarvelle_order_count());
