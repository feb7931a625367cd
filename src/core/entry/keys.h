#pragma once

namespace quarvelle {

// A key's value is the number of its button: Key::Digit4 is Command4.
enum class Key {
    Digit1 = 1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    YEquals = 10,  // "ｙ="
    Minus = 11,    // "－"
    Fraction = 12, // "分の"
    Clear = 13,    // "消す"
    XSquared = 14, // "χ2"
    Graph = 15,    // "グラフ"
};
inline constexpr int keyCount = 15;

constexpr int digitOf(Key key)
{
    const int n = static_cast<int>(key);
    return n >= 1 && n <= 9 ? n : 0;
}

} // namespace quarvelle
