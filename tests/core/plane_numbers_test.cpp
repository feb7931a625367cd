// The graphs' numbers on the plane and the numbers on the axes, at the
// mappings the faces show the surface through: each number at its own
// curve, none over another or over what the plane must keep readable.
#include "lesson/plane_numbers.h"
#include "lesson/axis_numbers.h"
#include "lesson/lesson_panel.h"
#include "plot/grid.h"
#include "plot/parabola.h"
#include "support/keyed_lesson.h"

#include <doctest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

struct Rect {
    double left, top, right, bottom;
};

Rect rectOf(PixelRect r) { return {double(r.left), double(r.top), double(r.left + r.width), double(r.top + r.height)}; }

bool overlap(Rect a, Rect b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

double distance(DevicePoint p, Rect r)
{
    const double dx = std::max({r.left - p.x, 0.0, p.x - r.right});
    const double dy = std::max({r.top - p.y, 0.0, p.y - r.bottom});
    return std::hypot(dx, dy);
}

// The curve as drawn: its points through the mapping, joined.
std::vector<DevicePoint> drawnCurve(double a, const DeviceMapping &mapping)
{
    std::vector<DevicePoint> points;
    for (const PointF &p : parabolaPoints(a))
        points.push_back({mapping.toDevice(p.x), mapping.toDevice(p.y)});
    return points;
}

// How near the curve as drawn comes to a rect (a point where the rect is
// one): each segment measured at enough points between its ends.
double curveDistance(double a, const DeviceMapping &mapping, Rect r)
{
    const std::vector<DevicePoint> points = drawnCurve(a, mapping);
    double nearest = 1e9;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const DevicePoint p = points[i - 1], q = points[i];
        const Rect span{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
        const double apart =
            std::max({r.left - span.right, span.left - r.right, r.top - span.bottom, span.top - r.bottom});
        if (apart > nearest)
            continue;
        const int steps = 1 + static_cast<int>(std::hypot(q.x - p.x, q.y - p.y) * 4);
        for (int k = 0; k <= steps; ++k) {
            const double t = double(k) / steps;
            nearest = std::min(nearest, distance({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}, r));
        }
    }
    return nearest;
}

// A surface as a face shows it: the mapping, and the axis names' boxes on it
// in its device pixels where the face puts them (placed in the window, less
// the surface's corner).
struct Shown {
    std::string name;
    DeviceMapping mapping;
    std::vector<Rect> axisNames;
};

Shown placedInWindow(const char *name, const Placement &placement, double devicePixelRatio)
{
    const Box surface = placement.place(plotBox);
    const double ratio = devicePixelRatio * surface.width / plotSide;
    Shown shown{name, DeviceMapping(plotSide, ratio), {}};
    for (const AxisLabel &axis : axisLabels) {
        const Box b = placement.place(axisBoxInWindow(axis));
        shown.axisNames.push_back({(b.left - surface.left) * devicePixelRatio, (b.top - surface.top) * devicePixelRatio,
                                   (b.left + b.width - surface.left) * devicePixelRatio,
                                   (b.top + b.height - surface.top) * devicePixelRatio});
    }
    return shown;
}

// The page scales its window as a whole: every box by the room's scale.
Shown inRoom(const char *name, double width, double height, double devicePixelRatio)
{
    const RoomPlacement room = placeLessonInRoom(width, height, devicePixelRatio, true).window;
    const double f = room.scale * devicePixelRatio;
    Shown shown{name, DeviceMapping(plotSide, f), {}};
    for (const AxisLabel &axis : axisLabels)
        shown.axisNames.push_back({axis.box.left * f, axis.box.top * f, (axis.box.left + axis.box.width) * f,
                                   (axis.box.top + axis.box.height) * f});
    return shown;
}

std::vector<Shown> surfaces()
{
    return {
        placedInWindow("scale 1", Placement{}, 1),
        placedInWindow("full screen 1920 × 1080", fullScreenWithPanel(1920, 1080).window, 1),
        placedInWindow("full screen 1280 × 1024", fullScreenWithPanel(1280, 1024).window, 1),
        placedInWindow("full screen 1920 × 1080 at 125 %", fullScreenWithPanel(1536, 864).window, 1.25),
        inRoom("the page's room 1280 × 800", 1280, 800, 1),
        inRoom("the page's room 390 × 844", 390, 844, 3),
    };
}

struct LessonCase {
    std::string name, keys;
    bool joinedSome; // curves too close for every number to touch its own
};

const LessonCase lessons[] = {
    {"the four graphs of the lesson", "y2xg y2/1xg y3xg y-xg", false},
    {"a fraction and its negative", "y2/1xg y-2/1xg", false},
    {"the narrowest and the widest", "y9xg y9/1xg", false},
    {"the same formula twice", "y2xg y2xg", false},
    {"消す, then a new lesson", "y2xg y3xg c y-xg", false},
    {"crowded curves", "y7xg y8xg y9xg", true},
    {"eight graphs", "y2xg y3xg y4xg y5xg y6xg y7xg y8xg y9xg", true},
    {"eight graphs of both signs", "y2/1xg y-2/1xg yxg y-xg y2xg y-2xg y9/1xg y-9xg", false},
};

// The checks every set of numbers on a surface must pass; `all` when every
// graph must have its number.
void checkNumbers(const Legend &legend, const Shown &shown, bool all)
{
    const std::vector<PlaneNumber> numbers = planeNumbers(legend, shown.mapping);
    if (all)
        CHECK(numbers.size() == legend.size());
    const double f = shown.mapping.devicePixelRatio();
    const double halfPen = shown.mapping.penWidth(5) / 2;
    const Rect surface{0, 0, double(shown.mapping.deviceSide()), double(shown.mapping.deviceSide())};
    std::vector<Rect> axisNumbers;
    for (const AxisNumber &n : quarvelle::axisNumbers())
        axisNumbers.push_back(
            {n.box.left * f, n.box.top * f, (n.box.left + n.box.width) * f, (n.box.top + n.box.height) * f});
    int previous = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const PlaneNumber &n = numbers[i];
        CAPTURE(n.number);
        CHECK(n.number > previous);
        previous = n.number;
        const LegendEntry &entry = legend[n.number - 1];
        CHECK(n.mark == entry.mark);
        CHECK(n.colour == entry.colour);
        const Rect box = rectOf(n.box);
        CHECK(box.left >= surface.left);
        CHECK(box.top >= surface.top);
        CHECK(box.right <= surface.right);
        CHECK(box.bottom <= surface.bottom);
        // Large enough to read and for the mark: at least the type's size.
        CHECK(n.box.height > n.fontPixels);
        CHECK(n.box.width > n.fontPixels);
        for (std::size_t k = i + 1; k < numbers.size(); ++k)
            CHECK_FALSE(overlap(box, rectOf(numbers[k].box)));
        for (const Rect &name : shown.axisNames)
            CHECK_FALSE(overlap(box, name));
        for (const Rect &axisNumber : axisNumbers)
            CHECK_FALSE(overlap(box, axisNumber));
        const double a = entry.coefficient.value();
        if (!n.joined) {
            // Its corner on the curve: within the pen's half width, and the
            // half pixel its box is rounded by.
            CHECK(curveDistance(a, shown.mapping, box) <= halfPen + 0.5);
        } else {
            CHECK(n.lineWidth > 0);
            CHECK(distance(n.to, box) <= 0.5);
            CHECK(curveDistance(a, shown.mapping, {n.from.x, n.from.y, n.from.x, n.from.y}) <= 0.5);
            // Short: no longer than a few of its boxes.
            CHECK(std::hypot(n.to.x - n.from.x, n.to.y - n.from.y) <= 4 * n.box.width + halfPen);
            for (const Rect &name : shown.axisNames)
                CHECK(distance(n.to, name) > 0);
        }
        // Read as its own graph's: clear of every other curve.
        for (const LegendEntry &other : legend)
            if (other.coefficient.value() != a)
                CHECK(curveDistance(other.coefficient.value(), shown.mapping, box) > halfPen);
    }
}

} // namespace

TEST_CASE("every graph's number at its curve, on every surface a face shows")
{
    for (const Shown &shown : surfaces()) {
        CAPTURE(shown.name);
        for (const LessonCase &lesson : lessons) {
            CAPTURE(lesson.name);
            const KeyedLesson keyed(lesson.keys);
            checkNumbers(keyed.lesson.legend(), shown, true);
            const std::vector<PlaneNumber> numbers = planeNumbers(keyed.lesson.legend(), shown.mapping);
            const bool joined =
                std::any_of(numbers.begin(), numbers.end(), [](const PlaneNumber &n) { return n.joined; });
            if (lesson.joinedSome)
                CHECK(joined);
        }
    }
}

TEST_CASE("numbering after 消す starts from ① on the plane too")
{
    const KeyedLesson keyed("y2xg y3xg c y-xg");
    const std::vector<PlaneNumber> numbers = planeNumbers(keyed.lesson.legend(), DeviceMapping(plotSide, 1));
    REQUIRE(numbers.size() == 1);
    CHECK(numbers[0].mark == "①");
    CHECK(numbers[0].colour == red);
    CHECK(planeNumbers({}, DeviceMapping(plotSide, 1)).empty());
}

// Every formula the keys make at once: the plane runs out of places, and
// those it gives still keep every rule.
TEST_CASE("more graphs than places: those numbered keep the rules")
{
    const KeyedLesson keyed(everyFormulaScript());
    REQUIRE(keyed.lesson.legend().size() == 162);
    for (const Shown &shown : surfaces()) {
        CAPTURE(shown.name);
        checkNumbers(keyed.lesson.legend(), shown, false);
        CHECK(planeNumbers(keyed.lesson.legend(), shown.mapping).size() >= 8);
    }
}

TEST_CASE("the axis numbers beside the axes, clear of the axis names")
{
    const std::array<AxisNumber, 8> numbers = axisNumbers();
    const char *texts[] = {"−10", "−5", "5", "10"};
    const DeviceMapping layout(plotSide, 1);
    const double axis = layout.toDevice(10);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const AxisNumber &n = numbers[i];
        CAPTURE(n.text);
        CHECK(n.text == texts[i % 4]);
        CHECK(n.horizontalAxis == (i < 4));
        const int value = axisNumberValues[i % 4];
        const double at = layout.toDevice(static_cast<float>(n.horizontalAxis ? value + 10 : 10 - value));
        // At its line: touching it on one side, never across it (a line
        // through "−5" hides the minus sign).
        const double half = (std::abs(value) == 5 ? fivesPen : unitPen) / 2.0;
        const double start = n.horizontalAxis ? n.box.left : n.box.top;
        const double end = start + (n.horizontalAxis ? n.box.width : n.box.height);
        CHECK((end <= at - half || start >= at + half));
        CHECK(std::min(std::abs(end - at), std::abs(start - at)) <= half + 1);
        // Beside the axis, clear of its thick line, and close to it.
        const double near = n.horizontalAxis ? n.box.top : n.box.left;
        const double far = near + (n.horizontalAxis ? n.box.height : n.box.width);
        CHECK((far <= axis - 2.5 || near >= axis + 2.5));
        CHECK(std::min(std::abs(far - axis), std::abs(near - axis)) <= 4);
        CHECK(n.box.left >= 0);
        CHECK(n.box.top >= 0);
        CHECK(n.box.left + n.box.width <= plotSide);
        CHECK(n.box.top + n.box.height <= plotSide);
        for (const AxisLabel &name : axisLabels)
            CHECK_FALSE(overlaps(n.box, name.box));
        for (std::size_t k = i + 1; k < numbers.size(); ++k)
            CHECK_FALSE(overlaps(n.box, numbers[k].box));
    }
    // As a textbook prints them, where no axis name is in the way: below the
    // horizontal axis, left of the vertical one.
    CHECK(numbers[1].box.top > axis);
    CHECK(numbers[5].box.left < axis);
}

// A surface of a pixel or two (a room with no space left, a window being
// made): no place for any number, and none given.
TEST_CASE("a surface too small for any number")
{
    const KeyedLesson keyed("y2xg y-xg");
    for (double ratio : {0.0, 1.0 / plotSide, 0.01, 0.02}) {
        CAPTURE(ratio);
        const DeviceMapping mapping(plotSide, ratio);
        for (const PlaneNumber &n : planeNumbers(keyed.lesson.legend(), mapping)) {
            CHECK(n.box.left >= 0);
            CHECK(n.box.top >= 0);
            CHECK(n.box.left + n.box.width <= mapping.deviceSide());
            CHECK(n.box.top + n.box.height <= mapping.deviceSide());
        }
    }
    CHECK(planeNumbers(keyed.lesson.legend(), DeviceMapping(plotSide, 1.0 / plotSide)).empty());
}
