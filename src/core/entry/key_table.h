#pragma once

#include "keys.h"

#include <array>
#include <string_view>

namespace quarvelle {

// One key of the keypad: its caption, its place in the 3 × 5 grid, its type
// size and the short name a screen reader speaks.
struct KeySpec {
    Key key;
    std::string_view caption;
    int column; // 0..2, left to right
    int row;    // 0..4, top to bottom
    double pointSize;
    std::string_view accessibleName;
};

inline constexpr std::array<KeySpec, keyCount> keypad{{
    {Key::Minus, "－", 0, 0, 18, "マイナス"},
    {Key::Fraction, "分の", 1, 0, 18, "分の"},
    {Key::Clear, "消す", 2, 0, 18, "消す"},
    {Key::Digit7, "７", 0, 1, 20.25, "7"},
    {Key::Digit8, "８", 1, 1, 20.25, "8"},
    {Key::Digit9, "９", 2, 1, 20.25, "9"},
    {Key::Digit4, "４", 0, 2, 20.25, "4"},
    {Key::Digit5, "５", 1, 2, 20.25, "5"},
    {Key::Digit6, "６", 2, 2, 20.25, "6"},
    {Key::Digit1, "１", 0, 3, 20.25, "1"},
    {Key::Digit2, "２", 1, 3, 20.25, "2"},
    {Key::Digit3, "３", 2, 3, 20.25, "3"},
    {Key::YEquals, "ｙ=", 0, 4, 20.25, "y イコール"},
    {Key::XSquared, "χ2", 1, 4, 18, "エックス2乗"},
    {Key::Graph, "グラフ", 2, 4, 18, "グラフをかく"},
}};

// The key numbered so (Command1 … Command15), or none: a number from
// outside (a control's id, the page) may be any.
constexpr const KeySpec *keySpecOf(int number)
{
    for (const KeySpec &k : keypad)
        if (static_cast<int>(k.key) == number)
            return &k;
    return nullptr;
}

constexpr const KeySpec &keySpecOf(Key key) { return *keySpecOf(static_cast<int>(key)); }

// Places of the keypad in device-independent pixels.
inline constexpr int keyWidth = 73;
inline constexpr int keyHeight = 57;
inline constexpr std::array<int, 3> keyColumnLeft{496, 576, 656};
inline constexpr std::array<int, 5> keyRowTop{160, 224, 288, 352, 416};

} // namespace quarvelle
