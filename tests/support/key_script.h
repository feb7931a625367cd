#pragma once

#include "lesson/key_script.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace quarvelle::testing {

// Key scripts in tests are written by hand: a wrong character is a fault of
// the test, reported loudly.
inline Key keyFor(char c)
{
    if (const auto key = keyForScriptCharacter(c))
        return *key;
    throw std::invalid_argument("no key for this character");
}

inline std::vector<Key> keys(std::string_view script)
{
    if (auto parsed = parseKeyScript(script))
        return *parsed;
    throw std::invalid_argument("no key for a character of the script");
}

} // namespace quarvelle::testing
