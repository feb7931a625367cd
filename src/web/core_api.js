// The core's functions under the names the page and the tools use: texts
// come back as JSON or plain text, the drawing orders as a view of the wasm
// memory (valid until the next call).
Module.layout = () => UTF8ToString(_quarvelle_layout());
Module.start = () => UTF8ToString(_quarvelle_start());
Module.press = (key) => UTF8ToString(_quarvelle_press(key));
Module.redraw = (ratio) => _quarvelle_redraw(ratio);
Module.orders = () => HEAPF64.subarray(_quarvelle_orders() / 8, _quarvelle_orders() / 8 + _quarvelle_order_count());
Module.transcript = (script) => {
  const size = lengthBytesUTF8(script) + 1;
  const text = _malloc(size);
  stringToUTF8(script, text, size);
  const transcript = UTF8ToString(_quarvelle_transcript(text));
  _free(text);
  return transcript;
};
