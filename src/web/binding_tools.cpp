// What the build and the tests ask of the core beyond the page's calls: the
// layout the page is written from, the transcript of a key script to
// compare with the native core's, and the facts the tests check against. Linked only into the build's own copy of
// the core, never into the one the page loads. tools_api.js names them.
#include "answer.h"
#include "facts.h"
#include "lesson/key_script.h"
#include "lesson/transcript.h"
#include "page_data.h"

#include <emscripten/emscripten.h>

using namespace quarvelle;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char *quarvelle_layout() { return answerWith(layoutJson()); }

// The transcript of a key script (UTF-8, NUL-terminated), or the empty text
// when it holds a character that is no key.
EMSCRIPTEN_KEEPALIVE const char *quarvelle_transcript(const char *script)
{
    const auto keys = parseKeyScript(script);
    return answerWith(keys ? lessonTranscript(*keys) : std::string());
}

// The facts for queries separated by spaces (facts.h), or the empty text
// when one cannot be read.
EMSCRIPTEN_KEEPALIVE const char *quarvelle_facts(const char *queries)
{
    std::vector<std::string_view> asked;
    for (std::string_view rest = queries; !rest.empty();) {
        const auto space = rest.find(' ');
        if (space != 0)
            asked.push_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    std::string error;
    return answerWith(coreFacts(asked, error).value_or(std::string()));
}

} // extern "C"
