#pragma once

#include "entry/keys.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quarvelle {

// Keys written as a short script: y "ｙ=", - "－", 1-9 digits, / "分の",
// x "χ2", c "消す", g "グラフ". Spaces and line breaks are ignored.
std::optional<Key> keyForScriptCharacter(char c);

// The keys of a script, or nothing when it holds a character that is no key.
std::optional<std::vector<Key>> parseKeyScript(std::string_view script);

// The script character of a key.
char scriptCharacterOf(Key key);

} // namespace quarvelle
