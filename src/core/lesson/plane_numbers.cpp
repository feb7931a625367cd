#include "plane_numbers.h"

#include "axis_numbers.h"
#include "layout.h"
#include "plot/grid.h"
#include "text_extent.h"

#include <algorithm>
#include <cmath>

namespace quarvelle {

namespace {

constexpr int curvePen = 5; // plotParabola's
constexpr int padding = 2;  // round the mark, layout pixels

struct Rect {
    double left, top, right, bottom;
};

bool meets(const Rect &a, const Rect &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect grown(const Rect &r, double by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

Rect rectOf(const PixelRect &r)
{
    return {double(r.left), double(r.top), double(r.left + r.width), double(r.top + r.height)};
}

// The surface's geometry at one mapping: y = a·x² in device pixels and back.
class Plane {
public:
    explicit Plane(const DeviceMapping &mapping)
        : mapping_(mapping)
        , side_(mapping.deviceSide())
        , perUnit_((side_ - 1) / double(surfaceUnits))
    {
    }

    int side() const { return side_; }
    double ratio() const { return mapping_.devicePixelRatio(); }
    double px(double x) const { return mapping_.toDevice(static_cast<float>(x + 10)); }
    double mathX(double device) const { return (device - 0.5) / perUnit_ - 10; }
    double mathY(double device) const { return 10 - (device - 0.5) / perUnit_; }

    // The right branch's x (device) at a device row, for |a| and the top edge.
    double branchAt(double a, double row) const { return px(std::sqrt(std::max(0.0, mathY(row)) / a)); }

    // Whether y = a·x², from x = −10 to 10, passes through the rect.
    bool curveMeets(double a, const Rect &r) const
    {
        const double x0 = std::max(-10.0, mathX(r.left)), x1 = std::min(10.0, mathX(r.right));
        if (x0 > x1)
            return false;
        const double y0 = mathY(r.bottom), y1 = mathY(r.top);
        double low = std::min(a * x0 * x0, a * x1 * x1), high = std::max(a * x0 * x0, a * x1 * x1);
        if (x0 < 0 && x1 > 0)
            low = std::min(low, 0.0), high = std::max(high, 0.0);
        return high >= y0 && low <= y1;
    }

    Rect layoutBox(const Box &b) const
    {
        const double f = ratio();
        return {b.left * f, b.top * f, (b.left + b.width) * f, (b.top + b.height) * f};
    }

private:
    const DeviceMapping &mapping_;
    int side_;
    double perUnit_;
};

struct Candidate {
    double cost;
    int branch; // +1 right, −1 left
    bool inner; // between the branch and the vertical axis
    int depth;  // half boxes down from the edge the curve leaves by
    int offset; // boxes away from the curve, joined by a line
};

std::vector<Candidate> candidates(int depths)
{
    std::vector<Candidate> all;
    for (int branch : {1, -1})
        for (bool inner : {false, true})
            for (int depth = 0; depth < depths; ++depth)
                for (int offset = 0; offset < 4; ++offset)
                    all.push_back({depth + 4.0 * offset + (branch < 0 ? 1.5 : 0) + (inner ? 0.5 : 0), branch, inner,
                                   depth, offset});
    std::stable_sort(all.begin(), all.end(), [](const Candidate &a, const Candidate &b) { return a.cost < b.cost; });
    return all;
}

} // namespace

std::vector<Box> planeNumbersKeepClear()
{
    std::vector<Box> boxes;
    for (const AxisLabel &axis : axisLabels)
        boxes.push_back(axis.box);
    for (const AxisNumber &number : axisNumbers())
        boxes.push_back(number.box);
    return boxes;
}

std::vector<PlaneNumber> planeNumbers(const Legend &legend, const DeviceMapping &mapping)
{
    const Plane plane(mapping);
    const double f = plane.ratio();
    const int side = plane.side();
    const double halfPen = mapping.penWidth(curvePen) / 2;
    // Apart by a layout pixel at least, and by the face's rounding of a box
    // placed in the window rather than on the surface.
    const double gap = std::ceil(f) + 1;
    const double inset = std::ceil(f);

    std::vector<Rect> keepClear;
    for (const Box &box : planeNumbersKeepClear())
        keepClear.push_back(grown(plane.layoutBox(box), gap));
    const double axis = plane.px(0), halfAxis = mapping.penWidth(axisPen) / 2;
    keepClear.push_back({axis - halfAxis, 0, axis + halfAxis, double(side)});
    keepClear.push_back({0, axis - halfAxis, double(side), axis + halfAxis});

    const int fontPixels = std::max(1, static_cast<int>(std::lround(pixelsForPoints(planeNumberPointSize) * f)));
    const int pad = std::max(1, static_cast<int>(std::lround(padding * f)));
    const int height = fontPixels + 2 * pad;
    const int depths = std::max(1, static_cast<int>((side / 2.0 - height) / (height / 2.0)));
    const std::vector<Candidate> order = candidates(depths);

    std::vector<PlaneNumber> placed;
    std::vector<Rect> taken; // placed boxes and lines
    for (const LegendEntry &entry : legend) {
        const double a = entry.coefficient.value(), size = std::abs(a);
        if (size == 0)
            continue;
        const int width = textWidthFor(entry.mark, fontPixels) + 2 * pad;
        const bool down = a < 0; // leaves by the bottom edge: worked out for the top, then turned over
        const auto row = [&](double r) { return down ? side - r : r; };
        for (const Candidate &c : order) {
            // The box's rows counted from the edge the curve leaves by.
            const double top = inset + c.depth * height / 2.0, bottom = top + height, middle = top + height / 2.0;
            const auto at = [&](double r) {
                const double x = plane.branchAt(size, r);
                return c.branch > 0 ? x : 2 * axis - x;
            };
            // Outer: the box touches the curve at its corner nearest the edge;
            // inner: at its corner nearest the axis.
            const double shift = c.offset * width;
            const bool boxRight = (c.branch > 0) != c.inner;
            const double touch = c.inner ? at(bottom) : at(top);
            const double near = boxRight ? touch + shift : touch - shift;
            const double left = std::round(boxRight ? near : near - width);
            const PixelRect box{static_cast<int>(left), static_cast<int>(std::round(row(down ? bottom : top))), width,
                                height};
            const Rect r = rectOf(box);
            if (r.left < inset || r.top < inset || r.right > side - inset || r.bottom > side - inset)
                continue;
            PlaneNumber number{entry.number, entry.mark, entry.colour, box, fontPixels, c.offset > 0, {}, {}, 0};
            Rect line{0, 0, 0, 0};
            if (number.joined) {
                const double y = row(middle);
                number.from = {at(middle), y};
                number.to = {boxRight ? r.left : r.right, y};
                number.lineWidth = mapping.penWidth(planeNumberLineWidth);
                line = {std::min(number.from.x, number.to.x), y - number.lineWidth / 2,
                        std::max(number.from.x, number.to.x), y + number.lineWidth / 2};
            }
            const auto blocked = [&](const Rect &part) {
                return std::any_of(keepClear.begin(), keepClear.end(), [&](const Rect &k) { return meets(part, k); })
                    || std::any_of(taken.begin(), taken.end(),
                                   [&](const Rect &t) { return meets(part, grown(t, gap)); });
            };
            if (blocked(r) || (number.joined && blocked(line)))
                continue;
            // Clear of every other curve, and when joined of its own too, so
            // that the number is read as the one graph's.
            const Rect clear = grown(r, halfPen + gap);
            const bool touchesAnother = std::any_of(legend.begin(), legend.end(), [&](const LegendEntry &other) {
                const double b = other.coefficient.value();
                return (b != a || number.joined) && plane.curveMeets(b, clear);
            });
            if (touchesAnother)
                continue;
            taken.push_back(r);
            if (number.joined)
                taken.push_back(line);
            placed.push_back(std::move(number));
            break;
        }
    }
    return placed;
}

} // namespace quarvelle
