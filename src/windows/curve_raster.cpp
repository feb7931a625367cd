/*
 * Draws antialiased polylines and plain rectangles straight into 32-bit pixel rows.
 * strokeAntialiased works in passes: it clips the segments to the neighbourhood of the picture,
 * finds the box of pixels they can touch, records the squared distance from each pixel there to
 * its nearest segment, and then blends in the colour. Blending has to wait until the last segment
 * is measured, because coverage follows from the smallest distance alone.
 */
#include "curve_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace quarvelle::windows {

namespace {

// Squared: the root is taken once per pixel, for the nearest segment only.
float squaredDistanceToSegment(float px, float py, float ax, float ay, float dx, float dy, float inverseLength2)
{
    // t is the pixel's projection on the segment, 0 at a and 1 at b; the clamp measures points
    // past an end to that end, which rounds the caps. From (0,0) to (10,0), the point (13,4) gives
    // t = 1.3, clamped to 1, and a squared distance of 9 + 16 = 25.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) * inverseLength2, 0.0f, 1.0f);
    const float ex = px - ax - t * dx, ey = py - ay - t * dy;
    return ex * ex + ey * ey;
}

std::uint32_t blend(std::uint32_t under, Rgb over, double coverage)
{
    // The difference is taken in double because from is unsigned and the new value may be smaller:
    // from 200 to 100 at coverage 0.25 gives 175.
    const auto mix = [coverage](std::uint32_t from, std::uint8_t to) {
        return static_cast<std::uint32_t>(std::lround(from + (to - static_cast<double>(from)) * coverage));
    };
    return mix(under >> 16 & 0xFF, over.red) << 16 | mix(under >> 8 & 0xFF, over.green) << 8
        | mix(under & 0xFF, over.blue);
}

struct Segment {
    DevicePoint a, b;
};

// The part of the segment inside the square [low, high]², if any (Liang and
// Barsky's clipping); an end inside stays exactly as it was. Points that are
// not finite reach nowhere.
std::optional<Segment> clipped(DevicePoint a, DevicePoint b, double low, double high)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    // The part kept runs from t = enter to t = leave. For x from -10 to 30 and a square from -2 to
    // 12, the left side raises enter to 8/40 = 0.2 and the right side lowers leave to 22/40 =
    // 0.55, which are x = -2 and x = 12.
    double enter = 0, leave = 1;
    // Each side of the square: the segment stays on its inner side while p·t ≤ q.
    const auto within = [&](double p, double q) {
        // The segment runs parallel to this side, so it lies wholly within or wholly beyond it.
        // This also spares a single point, where dx and dy are 0, the division.
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!within(-dx, a.x - low) || !within(dx, high - a.x) || !within(-dy, a.y - low) || !within(dy, high - a.y))
        return std::nullopt;
    const auto at = [&](double t) { return DevicePoint{a.x + t * dx, a.y + t * dy}; };
    return Segment{enter > 0 ? at(enter) : a, leave < 1 ? at(leave) : b};
}

} // namespace

void strokeAntialiased(std::uint32_t *pixels, int side, std::span<const DevicePoint> points, double width, Rgb colour)
{
    if (points.empty() || side <= 0)
        return;
    const double radius = width / 2;
    const double reach = radius + 0.5; // a pixel's centre this far out is not covered at all
    // Written as a negation so that a NaN width is refused as well.
    if (!(reach > 0) || !std::isfinite(reach))
        return;
    // Only the parts of the segments that can cover a pixel of these rows:
    // whatever the points, every coordinate below lies within a pixel or two
    // of them.
    std::vector<Segment> segments;
    segments.reserve(points.size());
    const auto keep = [&](DevicePoint a, DevicePoint b) {
        if (const auto part = clipped(a, b, -reach - 1, side + reach + 1))
            segments.push_back(*part);
    };
    // A lone point becomes a segment of no length and is drawn as a round dot.
    if (points.size() == 1)
        keep(points[0], points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        keep(points[i - 1], points[i]);
    if (segments.empty())
        return;
    double minX = segments[0].a.x, maxX = minX, minY = segments[0].a.y, maxY = minY;
    for (const Segment &s : segments)
        for (const DevicePoint &p : {s.a, s.b}) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    const auto clampTo = [side](double v) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(side))); };
    const int left = clampTo(std::floor(minX - reach)), right = clampTo(std::ceil(maxX + reach));
    const int top = clampTo(std::floor(minY - reach)), bottom = clampTo(std::ceil(maxY + reach));
    if (left >= right || top >= bottom)
        return;
    const int columns = right - left;
    // The largest float marks a pixel that no segment has been measured against yet.
    std::vector<float> nearest(static_cast<std::size_t>(columns) * (bottom - top), std::numeric_limits<float>::max());

    const auto visit = [&](DevicePoint a, DevicePoint b) {
        // Pixels outside this box have their centres further than reach from the segment, so
        // skipping them changes nothing. Right and bottom bounds are exclusive.
        const int x0 = std::max(left, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
        const int x1 = std::min(right, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
        const int y0 = std::max(top, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
        const int y1 = std::min(bottom, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
        const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
        const float dx = static_cast<float>(b.x - a.x), dy = static_cast<float>(b.y - a.y);
        const float length2 = dx * dx + dy * dy;
        // A segment of no length gets 0 instead of a division by zero, which makes t 0 and
        // measures to its point.
        const float inverse = length2 > 0 ? 1 / length2 : 0;
        for (int y = y0; y < y1; ++y) {
            float *row = nearest.data() + static_cast<std::size_t>(y - top) * columns - left;
            for (int x = x0; x < x1; ++x)
                row[x] = std::min(row[x], squaredDistanceToSegment(x + 0.5f, y + 0.5f, ax, ay, dx, dy, inverse));
        }
    };
    for (const Segment &s : segments)
        visit(s.a, s.b);

    const std::uint32_t solid = bgrx(colour);
    for (int y = top; y < bottom; ++y) {
        const float *row = nearest.data() + static_cast<std::size_t>(y - top) * columns - left;
        std::uint32_t *out = pixels + static_cast<std::size_t>(y) * side;
        for (int x = left; x < right; ++x) {
            if (row[x] >= reach * reach)
                continue;
            // Coverage falls from 1 to 0 over one pixel across the pen's edge. With width 3, reach
            // is 2: a distance up to 1 is solid, 1.5 is half covered, and 2 or more was skipped
            // above.
            const double coverage = std::clamp(reach - std::sqrt(static_cast<double>(row[x])), 0.0, 1.0);
            if (coverage >= 1)
                out[x] = solid;
            else if (coverage > 0)
                out[x] = blend(out[x], colour, coverage);
        }
    }
}

void PixelCanvas::fillPixels(PixelRect band, Rgb colour)
{
    // The loop below writes whatever rect holds without further checks, so the band has to be cut
    // to the picture first.
    const PixelRect rect = clippedTo(band, side_, side_);
    const std::uint32_t pixel = bgrx(colour);
    for (int y = rect.top; y < rect.top + rect.height; ++y)
        std::fill_n(pixels_ + std::size_t(y) * side_ + rect.left, rect.width, pixel);
}

} // namespace quarvelle::windows
