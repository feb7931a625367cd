#pragma once

#include "entry/keys.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace quarvelle {

// Keys written as a short script: y "ｙ=", - "－", 1-9 digits, / "分の",
// x "χ2", c "消す", g "グラフ". Spaces and line breaks are ignored.
struct ScriptLetter {
    char letter;
    Key key;
};

// Every key's letter, read both ways.
inline constexpr std::array<ScriptLetter, keyCount> scriptLetters{{
    {'1', Key::Digit1},
    {'2', Key::Digit2},
    {'3', Key::Digit3},
    {'4', Key::Digit4},
    {'5', Key::Digit5},
    {'6', Key::Digit6},
    {'7', Key::Digit7},
    {'8', Key::Digit8},
    {'9', Key::Digit9},
    {'y', Key::YEquals},
    {'-', Key::Minus},
    {'/', Key::Fraction},
    {'c', Key::Clear},
    {'x', Key::XSquared},
    {'g', Key::Graph},
}};

std::optional<Key> keyForScriptCharacter(char c);

// The keys of a script, or nothing when it holds a character that is no key.
std::optional<std::vector<Key>> parseKeyScript(std::string_view script);

// The script character of a key.
char scriptCharacterOf(Key key);

} // namespace quarvelle
