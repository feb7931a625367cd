/*
 * Converts surface units into device pixels, with the scale fixed at construction and spans
 * rounded to whole pixels.
 */
#include "device_mapping.h"

#include <algorithm>
#include <cmath>

namespace quarvelle {

// The members build on each other in declaration order. With side 468 at ratio 1, the scale
// spreads 467 pixels over the units, so the last unit lands on 467.5. A ratio that is not positive
// counts as 1.
DeviceMapping::DeviceMapping(int logicalSide, double devicePixelRatio)
    : ratio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0)
    , deviceSide_(std::max(1, static_cast<int>(std::lround(logicalSide * ratio_))))
    , pixelsPerUnit_((deviceSide_ - 1) / static_cast<double>(surfaceUnits))
{
}

int DeviceMapping::snappedWidth(int penPixels) const
{
    return std::max(1, static_cast<int>(std::lround(penWidth(penPixels))));
}

PixelSpan DeviceMapping::across(float unit, int penPixels) const
{
    const int width = snappedWidth(penPixels);
    const double centre = toDevice(unit);
    // For unit 0 and a pen of 5 at ratio 1, the centre 0.5 gives first -2, which the clamp below
    // moves to 0.
    int first = static_cast<int>(std::lround(centre - width / 2.0));
    // A line on the border is kept whole inside the square rather than cut
    // in half, whatever the width.
    if (centre >= 0 && centre <= deviceSide_)
        first = std::clamp(first, 0, std::max(0, deviceSide_ - width));
    return {first, width};
}

PixelSpan DeviceMapping::along(float from, float to, int penPixels) const
{
    const int width = snappedWidth(penPixels);
    const double low = toDevice(std::min(from, to)) - width / 2.0;
    const double high = toDevice(std::max(from, to)) + width / 2.0;
    const int first = std::max(0, static_cast<int>(std::lround(low)));
    const int end = std::min(deviceSide_, static_cast<int>(std::lround(high)));
    // A line wholly outside the square gets a count of 0, not a negative one.
    return {first, std::max(0, end - first)};
}

} // namespace quarvelle
