/*
 * Turns strokes in surface units into canvas calls in device pixels. drawStroke sends a two-point
 * horizontal or vertical stroke to a pixel band and any other to polyline runs. Both paths cut
 * away what lies outside the square before the canvas is called, the band exactly and the runs
 * with a margin.
 */
#include "device_drawing.h"

#include <algorithm>
#include <vector>

namespace quarvelle {

namespace {

void fillAxisParallel(const Stroke &stroke, const DeviceMapping &mapping, DeviceCanvas &canvas)
{
    const PointF a = stroke.points[0], b = stroke.points[1];
    // Two equal points count as vertical.
    const bool vertical = a.x == b.x;
    const PixelSpan across = mapping.across(vertical ? a.x : a.y, stroke.penWidth);
    const PixelSpan along =
        vertical ? mapping.along(a.y, b.y, stroke.penWidth) : mapping.along(a.x, b.x, stroke.penWidth);
    const PixelRect line = vertical ? PixelRect{across.first, along.first, across.count, along.count}
                                    : PixelRect{along.first, across.first, along.count, across.count};
    const int side = mapping.deviceSide();
    if (const PixelRect band = clippedTo(line, side, side); band.width > 0)
        canvas.fillPixels(band, stroke.colour);
}

struct Box {
    double left, top, right, bottom;
    // Touching edges count as meeting.
    bool meets(const Box &o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
};

void strokeRunsInside(const Stroke &stroke, const DeviceMapping &mapping, DeviceCanvas &canvas)
{
    const double width = mapping.penWidth(stroke.penWidth);
    // Cut ends lie beyond the square by more than the pen's reach: a pen 3 wide gives a margin of
    // 8.
    const double margin = 2 * width + 2;
    const double side = mapping.deviceSide();
    const Box reach{-margin, -margin, side + margin, side + margin};
    std::vector<DevicePoint> run;
    // Ends the current run, so that a curve which leaves and comes back is drawn as separate
    // polylines with no line across the gap.
    auto flush = [&] {
        if (run.size() > 1)
            canvas.strokePolyline(run, width, stroke.colour);
        run.clear();
    };
    const auto &p = stroke.points;
    DevicePoint previous{mapping.toDevice(p[0].x), mapping.toDevice(p[0].y)};
    for (std::size_t i = 1; i < p.size(); ++i) {
        const DevicePoint next{mapping.toDevice(p[i].x), mapping.toDevice(p[i].y)};
        const Box segment{std::min(previous.x, next.x) - 0.5, std::min(previous.y, next.y) - 0.5,
                          std::max(previous.x, next.x) + 0.5, std::max(previous.y, next.y) + 0.5};
        if (reach.meets(segment)) {
            // A new run starts from the segment's first point, even one outside the reach, so the
            // stretch leading in is not lost.
            if (run.empty())
                run.push_back(previous);
            run.push_back(next);
        } else {
            flush();
        }
        // Moves on after skipped segments too, since the next run may start here.
        previous = next;
    }
    flush();
}

} // namespace

PixelRect clippedTo(PixelRect rect, int width, int height)
{
    // In 64 bits: a rect handed in may reach past what an int holds.
    using Wide = long long;
    const Wide left = std::max<Wide>(0, rect.left), top = std::max<Wide>(0, rect.top);
    const Wide right = std::min<Wide>(width, Wide(rect.left) + rect.width);
    const Wide bottom = std::min<Wide>(height, Wide(rect.top) + rect.height);
    // An empty or inverted overlap gives the all-zero rect; a left of -3 with width 10 on a canvas
    // 5 wide gives 0 to 5.
    if (right <= left || bottom <= top)
        return {};
    return {int(left), int(top), int(right - left), int(bottom - top)};
}

void drawStroke(const Stroke &stroke, const DeviceMapping &mapping, DeviceCanvas &canvas)
{
    const auto &p = stroke.points;
    // Fewer than two points draw nothing, which lets both helpers read the first points unchecked.
    if (p.size() == 2 && (p[0].x == p[1].x || p[0].y == p[1].y))
        fillAxisParallel(stroke, mapping, canvas);
    else if (p.size() >= 2)
        strokeRunsInside(stroke, mapping, canvas);
}

} // namespace quarvelle
