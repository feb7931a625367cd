#pragma once

// The orders every face gives the keys, decided once here.
#include "key_table.h"

#include <algorithm>
#include <array>

namespace quarvelle {

// Tab moves through the keys by their number, after the drawing surface:
// the digits 1 to 9, then ｙ=, －, 分の, 消す, χ2 and グラフ.
inline constexpr std::array<Key, keyCount> keyFocusOrder = [] {
    std::array<Key, keyCount> order{};
    for (int i = 0; i < keyCount; ++i)
        order[i] = static_cast<Key>(i + 1);
    return order;
}();

// A screen reader lists the keys as the screen shows them: row by row from
// the top, each row left to right, as a reader reviewing the screen line by
// line meets them.
inline constexpr std::array<Key, keyCount> keyReadingOrder = [] {
    std::array<KeySpec, keyCount> byPlace = keypad;
    std::sort(byPlace.begin(), byPlace.end(),
              [](const KeySpec &a, const KeySpec &b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
    std::array<Key, keyCount> order{};
    for (int i = 0; i < keyCount; ++i)
        order[i] = byPlace[i].key;
    return order;
}();

} // namespace quarvelle
