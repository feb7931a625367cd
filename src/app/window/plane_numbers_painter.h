#pragma once

#include "lesson/plane_numbers.h"

#include <QPainter>

#include <vector>

namespace quarvelle {

// The graphs' numbers over the plane's picture, as the core placed them in
// the surface's device pixels; `toWidget` widget pixels to one device pixel.
void paintNumbers(QPainter &painter, const std::vector<PlaneNumber> &numbers, double toWidget);

} // namespace quarvelle
