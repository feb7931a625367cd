/*
 * Sizes and places a block in a room for both positions of the bar, then keeps the position with
 * the larger scale. The scale is first cut to whole device pixels of the surface, and only then
 * are the corners computed from it, since both centring and snapping depend on the final size.
 */
#include "room.h"

#include "layout.h"

#include <algorithm>
#include <cmath>

namespace quarvelle {

namespace {

double fitIn(double width, double height, int blockWidth, int blockHeight)
{
    return std::max(0.0, std::min(width / blockWidth, height / blockHeight));
}

// Centred in the room, but clear of the margin and of what is kept at its far end.
double centred(double length, double room, double reserved)
{
    // With a room of 1000, a length of 900, 64 reserved and a margin of 8, the centre gives 50 but
    // the far end allows only 28, so 28 is used.
    return std::max(0.0, std::min((room - length) / 2, room - roomMargin - reserved - length));
}

} // namespace

RoomPlacement placeInRoom(double width, double height, double devicePixelRatio, bool withBar)
{
    return placeBlockInRoom(width, height, devicePixelRatio, withBar, clientWidth, clientHeight);
}

RoomPlacement placeBlockInRoom(double width, double height, double devicePixelRatio, bool withBar, int blockWidth,
                               int blockHeight, double barDepth)
{
    const double bar = withBar ? barThickness + barGap : 0;
    const double barBelow = withBar ? std::max<double>(barThickness, barDepth) + barGap : 0;
    const double across = fitIn(width - 2 * roomMargin - bar, height - 2 * roomMargin, blockWidth, blockHeight);
    const double down = fitIn(width - 2 * roomMargin, height - 2 * roomMargin - barBelow, blockWidth, blockHeight);
    // Without a bar both scales are equal, so this reports Right with nothing reserved.
    const BarSide side = across >= down ? BarSide::Right : BarSide::Bottom;
    const double plotPixels = plotSide * devicePixelRatio;
    // At least one device pixel, so the scale stays above zero even in a room smaller than its
    // margins.
    const double wholeSide = std::max(1.0, std::floor(plotPixels * std::max(across, down)));
    const double scale = wholeSide / plotPixels;
    // The corner that puts the surface, plotOffset in, on a device pixel.
    const auto onPixel = [&](double start, int plotOffset) {
        // At ratio 2 a surface due to start at 10.3 is at device pixel 20.6, rounds to 21 and so
        // starts at 10.5.
        return std::floor((start + plotOffset * scale) * devicePixelRatio + 0.5) / devicePixelRatio
            - plotOffset * scale;
    };
    const double left = centred(blockWidth * scale, width, side == BarSide::Right ? bar : 0);
    const double top = centred(blockHeight * scale, height, side == BarSide::Bottom ? barBelow : 0);
    return {scale, onPixel(left, plotLeft), onPixel(top, plotTop), side};
}

} // namespace quarvelle
