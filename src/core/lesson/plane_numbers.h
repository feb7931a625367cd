#pragma once

#include "layout.h"
#include "legend.h"
#include "plot/device_drawing.h"
#include "plot/device_mapping.h"

#include <string>
#include <vector>

namespace quarvelle {

// A legend graph's number on the plane: its mark in the curve's colour on a
// small light background, near where the curve leaves the grid, touching
// its curve; where curves crowd (7x², 8x², 9x²), a little way off and joined
// to it by a short line in its colour. Everything in the surface's device
// pixels, so a face fills the box, draws the line and centres the mark.
struct PlaneNumber {
    int number = 0;
    std::string mark;
    Rgb colour;
    PixelRect box;
    int fontPixels = 0;  // bold
    bool joined = false; // by the line from `from` on the curve to `to` on the box's edge
    DevicePoint from, to;
    double lineWidth = 0;

    bool operator==(const PlaneNumber &) const = default;
};

inline constexpr Rgb planeNumberBackground{255, 255, 255};
// Bold and this large, red on white is large text by WCAG's measure.
inline constexpr double planeNumberPointSize = 14;
inline constexpr int planeNumberLineWidth = 2; // layout pixels, as the ±5 lines

// What the numbers keep clear of, relative to the surface in layout pixels:
// the axis names and the axis numbers.
std::vector<Box> planeNumbersKeepClear();

// The numbers of the legend's graphs on a surface shown through `mapping`,
// in the legend's order; the earlier graphs take the nearer places. No two
// overlap, none covers an axis name, an axis number, an axis or another's
// line, and none touches another graph's curve. A graph for which the plane
// has no such place left (dozens of graphs) has no number on it; the legend
// still lists it.
std::vector<PlaneNumber> planeNumbers(const Legend &legend, const DeviceMapping &mapping);

} // namespace quarvelle
