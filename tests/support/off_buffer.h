#pragma once

#include "plot/device_drawing.h"

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace quarvelle::testing {

// A canvas is handed bands and curves that reach past the buffer it draws
// into, as it would be if the mapping and the buffer ever disagreed: each
// must draw its part inside and leave every pixel outside alone. For a
// buffer of 8 × 8 pixels.
inline constexpr int offBufferSide = 8;

struct OffBufferBand {
    const char *what;
    PixelRect rect;
    PixelRect inside; // what is painted: the band as it lies in the buffer
};

inline const std::vector<OffBufferBand> offBufferBands = {
    {"inside", {1, 1, 3, 2}, {1, 1, 3, 2}},
    {"the whole buffer", {0, 0, 8, 8}, {0, 0, 8, 8}},
    {"past the right edge", {6, 0, 5, 2}, {6, 0, 2, 2}},
    {"past the bottom", {0, 5, 2, 9}, {0, 5, 2, 3}},
    {"before the left and top", {-3, -2, 5, 4}, {0, 0, 2, 2}},
    {"wide, past both sides", {-20, 2, 60, 1}, {0, 2, 8, 1}},
    {"a buffer's length past its end", {0, 8, 8, 8}, {0, 0, 0, 0}},
    {"wholly to the right", {9, 0, 4, 4}, {0, 0, 0, 0}},
    {"wholly above", {0, -7, 4, 4}, {0, 0, 0, 0}},
    {"as wide as an int goes", {2, 1, INT_MAX, 1}, {2, 1, 6, 1}},
    {"from as far left as an int goes", {INT_MIN, 3, INT_MAX, 1}, {0, 0, 0, 0}},
    {"negative size", {3, 3, -2, -2}, {0, 0, 0, 0}},
};

inline bool within(PixelRect r, int x, int y)
{
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

struct OffBufferCurve {
    const char *what;
    std::vector<DevicePoint> points;
    DevicePoint painted; // a pixel centre the curve must cover, or {-1, -1}
};

inline const std::vector<OffBufferCurve> offBufferCurves = {
    {"inside", {{1.5, 1.5}, {6.5, 1.5}}, {4.5, 1.5}},
    {"from inside to far past the right edge", {{0.5, 3.5}, {1e10, 3.5}}, {6.5, 3.5}},
    {"from far above to far below", {{4.5, -1e12}, {4.5, 1e12}}, {4.5, 2.5}},
    {"wholly outside, around the buffer", {{-5, -5}, {20, -5}, {20, 20}, {-5, 20}}, {-1, -1}},
    {"with a point that is not a number",
     {{1.5, 4.5}, {std::numeric_limits<double>::quiet_NaN(), 2}, {6.5, 4.5}},
     {-1, -1}},
    {"to infinity", {{2.5, 0.5}, {std::numeric_limits<double>::infinity(), 0.5}}, {-1, -1}},
};

} // namespace quarvelle::testing
