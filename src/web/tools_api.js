// The build's and the tests' calls, in the build's own copy of the core only.
Module.layout = () => UTF8ToString(_quarvelle_layout());
Module.transcript = (script) => {
  const size = lengthBytesUTF8(script) + 1;
  const text = _malloc(size);
  stringToUTF8(script, text, size);
  const transcript = UTF8ToString(_quarvelle_transcript(text));
  _free(text);
  return transcript;
};
