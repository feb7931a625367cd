#include "retained_surface.h"

#include <algorithm>

namespace quarvelle {

void RetainedSurface::line(PointF from, PointF to)
{
    const PointF points[] = {from, to};
    record(points);
}

void RetainedSurface::polyline(std::span<const PointF> points)
{
    if (!points.empty())
        record(points);
}

void RetainedSurface::clear()
{
    strokes_.clear();
    cleared();
}

void RetainedSurface::record(std::span<const PointF> points)
{
    Stroke stroke{penWidth(), penColour(), {points.begin(), points.end()}};
    drawn(stroke);
    // Pressing "グラフ" again repeats a curve exactly; keeping it once bounds
    // the record by the number of different curves, not by the presses.
    if (stroke.points.size() > 2)
        std::erase(strokes_, stroke);
    strokes_.push_back(std::move(stroke));
}

} // namespace quarvelle
