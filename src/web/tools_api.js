// The build's and the tests' calls, in the build's own copy of the core only.
Module.layout = () => UTF8ToString(_quarvelle_layout());
const withText = (call, text) => {
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  const answer = UTF8ToString(call(copy));
  _free(copy);
  return answer;
};
Module.transcript = (script) => withText(_quarvelle_transcript, script);
// Queries separated by spaces, as tools/facts.h has them.
Module.facts = (queries) => withText(_quarvelle_facts, queries);
