/*
 * Checks that DeviceMapping turns plane coordinates from 0 to 20 into device pixels so that the
 * border lines stay whole inside the picture at several pixel ratios.
 */
#include "plot/device_mapping.h"
#include "lesson/layout.h"

#include <doctest.h>

#include <cmath>

using namespace quarvelle;

TEST_CASE("the mapping puts the border lines on the first and last pixel")
{
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        CAPTURE(ratio);
        const DeviceMapping m(plotSide, ratio);
        CHECK(m.deviceSide() == int(std::lround(plotSide * ratio)));
        CHECK(m.across(0, 1).first == 0);
        const PixelSpan last = m.across(20, 1);
        // first plus count is one past the last pixel drawn, so equality means flush with the
        // edge.
        CHECK(last.first + last.count == m.deviceSide());
        const PixelSpan full = m.along(0, 20, 1);
        CHECK(full.first == 0);
        CHECK(full.count == m.deviceSide());
        // Pens are whole device-independent pixels, widened by the ratio.
        CHECK(m.across(10, 5).count == int(std::lround(5 * ratio)));
    }
}
