#pragma once

#include "surface.h"

namespace quarvelle {

// Axes (width 5), the lines at ±5 (width 2) and the unit grid (width 1), in
// the current pen colour. Leaves the pen at width 1.
void drawGrid(Surface &surface);

} // namespace quarvelle
