// What the build and the tests ask of the core beyond the page's calls: the
// layout the page is written from, and the transcript of a key script to
// compare with the native core's. Linked only into the build's own copy of
// the core, never into the one the page loads. tools_api.js names them.
#include "answer.h"
#include "lesson/key_script.h"
#include "lesson/transcript.h"
#include "page_data.h"

#include <emscripten/emscripten.h>

using namespace quarvelle;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char *quarvelle_layout()
{
    return answerWith(layoutJson());
}

// The transcript of a key script (UTF-8, NUL-terminated), or the empty text
// when it holds a character that is no key.
EMSCRIPTEN_KEEPALIVE const char *quarvelle_transcript(const char *script)
{
    const auto keys = parseKeyScript(script);
    return answerWith(keys ? lessonTranscript(*keys) : std::string());
}

} // extern "C"
