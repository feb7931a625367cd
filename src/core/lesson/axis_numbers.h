#pragma once

#include "layout.h"

#include <array>
#include <string>

namespace quarvelle {

// The numbers on the axes the lesson panel adds: 5, 10, −5 and −10 at the
// thick lines and the edges, in the axis names' type. The horizontal axis's
// stand below it and the vertical axis's left of it, as a textbook prints
// them; a number that would cover an axis name (10 under 「χ」, 10 beside
// 「ｙ」) stands on the axis's other side. Clear of the axis's thick line;
// at an edge, inside the surface.
struct AxisNumber {
    std::string text; // "−5": the minus sign U+2212
    Box box;          // relative to the surface, as the axis names' boxes; the text centred in it
    bool horizontalAxis;

    bool operator==(const AxisNumber &) const = default;
};

inline constexpr double axisNumberPointSize = axisPointSize;
inline constexpr std::array<int, 4> axisNumberValues{-10, -5, 5, 10};

// The horizontal axis's four, then the vertical axis's, each from −10 up.
std::array<AxisNumber, 8> axisNumbers();

} // namespace quarvelle
