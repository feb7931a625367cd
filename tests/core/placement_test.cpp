#include "lesson/placement.h"
#include "entry/key_table.h"
#include "lesson/layout.h"
#include "lesson/quit_key.h"

#include <doctest.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

using namespace quarvelle;

namespace {

// Every box of the window, in window coordinates.
std::vector<Box> layoutBoxes()
{
    std::vector<Box> boxes{{plotLeft, plotTop, plotSide, plotSide}, panelBox, statusBox};
    for (const DisplayLabel &label : displayLabels)
        boxes.push_back(label.box);
    for (const AxisLabel &axis : axisLabels)
        boxes.push_back({plotLeft + axis.box.left, plotTop + axis.box.top, axis.box.width, axis.box.height});
    for (const KeySpec &key : keypad)
        boxes.push_back(keyBox(key));
    return boxes;
}

// Left, right, top and bottom edges of all boxes; x and y apart.
std::vector<int> edges(const std::vector<Box> &boxes, bool horizontal)
{
    std::vector<int> all;
    for (const Box &b : boxes) {
        all.push_back(horizontal ? b.left : b.top);
        all.push_back(horizontal ? b.left + b.width : b.top + b.height);
    }
    return all;
}

int sign(int v) { return (v > 0) - (v < 0); }

auto corners(const Box &b) { return std::tuple{b.left, b.top, b.width, b.height}; }

} // namespace

TEST_CASE("the own size keeps every box")
{
    for (const Box &box : layoutBoxes())
        CHECK(corners(Placement{}.place(box)) == corners(box));
    CHECK(Placement{}.fontPixels(36) == 48);
    CHECK(Placement{}.fontPixels(20.25) == 27);
}

// Boxes that touch, overlap, line up or keep apart in the layout still do
// when scaled, and every edge lies within half a pixel of its exact place.
TEST_CASE("scaling keeps neighbours")
{
    for (double scale : {1.25, 1.5, 1080.0 / clientHeight, 1280.0 / clientWidth, 2.0, 2.5, 3.0, 4.0}) {
        CAPTURE(scale);
        const Placement placement{scale, 17, 5};
        const std::vector<Box> boxes = layoutBoxes();
        std::vector<Box> placed;
        for (const Box &b : boxes)
            placed.push_back(placement.place(b));
        for (bool horizontal : {true, false}) {
            const std::vector<int> before = edges(boxes, horizontal), after = edges(placed, horizontal);
            const int origin = horizontal ? placement.originX : placement.originY;
            for (std::size_t i = 0; i < before.size(); ++i) {
                CAPTURE(i);
                CHECK(std::abs(after[i] - origin - before[i] * scale) <= 0.5);
                for (std::size_t j = 0; j < before.size(); ++j)
                    if (sign(after[i] - after[j]) != sign(before[i] - before[j]))
                        FAIL_CHECK("edges " << i << " and " << j << " (" << before[i] << " " << before[j] << ") became "
                                            << after[i] << " " << after[j]);
            }
        }
        // The surface stays square, so its pixels stay square.
        const Box plot = placed[0];
        CHECK(plot.width == plot.height);
    }
}

TEST_CASE("fonts grow with the boxes")
{
    CHECK(Placement{1.5}.fontPixels(36) == 72);
    CHECK(Placement{1.5}.fontPixels(20.25) == 41); // 40.5 rounded up
    CHECK(Placement{1080.0 / clientHeight}.fontPixels(12) == 36);
}

TEST_CASE("the status line stays below the window's bottom edge whatever the window's shape")
{
    // The fixed window: where the layout has it.
    CHECK(corners(statusLineBox(Placement{}, clientHeight)) == corners(statusBox));
    // Full screens of every shape, placed as the full-screen window is.
    for (const std::pair<int, int> screen : {std::pair{1920, 1080}, std::pair{1280, 1024}, std::pair{1024, 1366}}) {
        const int width = screen.first, height = screen.second;
        CAPTURE(width);
        CAPTURE(height);
        const Placement placement = fullScreenInto(width, height).window;
        const Box box = statusLineBox(placement, height);
        CHECK(box.top >= height);
        CHECK(box.top - height
              == placement.place(statusBox).top - (placement.client().top + placement.client().height));
        CHECK(box.height == placement.place(statusBox).height);
    }
}
