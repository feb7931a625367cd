#pragma once

#include "plot/device_drawing.h"

#include <cstdint>
#include <span>

namespace quarvelle::windows {

// Strokes a polyline into 32-bit BGRX pixels (side × side, rows top down),
// antialiased: each pixel is covered by how far its centre lies inside the
// pen's round outline, the nearest segment deciding, so that joins and caps
// are round and overlapping segments darken nothing twice. The same on every
// system, Wine included, where GDI+ and Direct2D would draw aliased.
void strokeAntialiased(std::uint32_t *pixels, int side, std::span<const DevicePoint> points, double width, Rgb colour);

} // namespace quarvelle::windows
