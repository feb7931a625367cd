#pragma once

#include "entry/keys.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace quarvelle::testing {

// Keys written as a short script: y "ｙ=", - "－", 1-9 digits, / "分の",
// x "χ2", c "消す", g "グラフ". Spaces are ignored.
inline Key keyFor(char c)
{
    switch (c) {
    case 'y': return Key::YEquals;
    case '-': return Key::Minus;
    case '/': return Key::Fraction;
    case 'x': return Key::XSquared;
    case 'c': return Key::Clear;
    case 'g': return Key::Graph;
    default:
        if (c >= '1' && c <= '9')
            return static_cast<Key>(c - '0');
    }
    throw std::invalid_argument("no key for this character");
}

inline std::vector<Key> keys(std::string_view script)
{
    std::vector<Key> result;
    for (char c : script)
        if (c != ' ')
            result.push_back(keyFor(c));
    return result;
}

} // namespace quarvelle::testing
