#include "lesson/room.h"
#include "lesson/layout.h"

#include <doctest.h>

#include <algorithm>
#include <cmath>

using namespace quarvelle;

namespace {

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

struct Room {
    double width, height, ratio;
    bool bar;
    BarSide side;
};

} // namespace

TEST_CASE("the window fills its room beside the bar, its surface on whole device pixels")
{
    const Room rooms[] = {
        {1280, 800, 1, true, BarSide::Right},                                // a laptop's browser
        {1920, 1080, 1, true, BarSide::Right},                               // the board
        {3840, 2160, 1.5, true, BarSide::Right},                             // a 4K board, scaled
        {390, 844, 3, true, BarSide::Bottom},                                // a phone upright
        {844, 390, 3, true, BarSide::Right},                                 // the phone turned
        {800, 1280, 1.25, true, BarSide::Bottom},                            // a tablet upright
        {1366, 768, 1.1, false, BarSide::Right},                             // no bar: the room alone
        {clientWidth + 16 + 64, clientHeight + 16, 1, true, BarSide::Right}, // exactly 1:1 beside the bar
    };
    for (const Room &room : rooms) {
        CAPTURE(room.width);
        CAPTURE(room.height);
        CAPTURE(room.ratio);
        const RoomPlacement at = placeInRoom(room.width, room.height, room.ratio, room.bar);
        CHECK(at.bar == room.side);
        const double reserved = room.bar ? barThickness + barGap : 0;
        const double right = at.bar == BarSide::Right ? reserved : 0, below = at.bar == BarSide::Bottom ? reserved : 0;
        // As large as the room less the margin and the bar allows, less
        // what the trim to whole device pixels takes.
        const double fit = std::min((room.width - 2 * roomMargin - right) / clientWidth,
                                    (room.height - 2 * roomMargin - below) / clientHeight);
        CHECK(at.scale <= fit + 1e-9);
        CHECK(at.scale > fit - 1 / (plotSide * room.ratio));
        CHECK(whole(plotSide * at.scale * room.ratio));
        CHECK(whole((at.left + plotLeft * at.scale) * room.ratio));
        CHECK(whole((at.top + plotTop * at.scale) * room.ratio));
        // Within the margin (less the half device pixel that lands the surface on one), clear of the bar.
        const double slack = 0.5 / room.ratio + 1e-9;
        CHECK(at.left >= roomMargin - slack);
        CHECK(at.top >= roomMargin - slack);
        CHECK(at.left + clientWidth * at.scale <= room.width - roomMargin - right + slack);
        CHECK(at.top + clientHeight * at.scale <= room.height - roomMargin - below + slack);
    }
}

TEST_CASE("a room with no space left still gives a window of one device pixel's surface, at the corner")
{
    for (const double side : {0.0, 10.0, -5.0}) {
        const RoomPlacement at = placeInRoom(side, side, 2, true);
        CHECK(at.scale == doctest::Approx(1.0 / (plotSide * 2)));
        CHECK(at.left >= -1);
        CHECK(at.top >= -1);
        CHECK(std::isfinite(at.left));
        CHECK(std::isfinite(at.top));
    }
}
