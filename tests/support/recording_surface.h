/*
 * Stands in for a real drawing surface and keeps each stroke with the pen width and colour in
 * force when it was drawn.
 */
#pragma once

#include "plot/surface.h"

#include <vector>

namespace quarvelle::testing {

// A surface that remembers what was asked of it, in order.
class RecordingSurface final : public Surface {
public:
    struct Stroke {
        int penWidth;
        Rgb colour;
        std::vector<PointF> points;
    };

    void line(PointF from, PointF to) override { strokes.push_back({penWidth(), penColour(), {from, to}}); }
    void polyline(std::span<const PointF> points) override
    {
        // The points are copied, since the span only borrows the caller's storage.
        strokes.push_back({penWidth(), penColour(), {points.begin(), points.end()}});
    }
    void clear() override
    {
        // After this, strokes holds just what is drawn from here on; clears keeps counting.
        strokes.clear();
        ++clears;
    }

    std::vector<Stroke> strokes;
    int clears = 0;
};

} // namespace quarvelle::testing
