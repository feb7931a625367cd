#pragma once

#include "surface.h"

namespace quarvelle {

// The pens of the grid's lines, in the surface's layout pixels.
inline constexpr int axisPen = 5;  // the axes
inline constexpr int fivesPen = 2; // the lines at ±5
inline constexpr int unitPen = 1;  // every unit, the edges included

// Axes, the lines at ±5 and the unit grid, in the current pen colour.
// Leaves the pen at the unit's width.
void drawGrid(Surface &surface);

} // namespace quarvelle
