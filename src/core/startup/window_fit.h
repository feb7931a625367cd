#pragma once

#include "lesson/layout.h"

#include <string>

namespace quarvelle {

// A width and a height, in the units a face measures its screen in.
struct Extent {
    int width = 0, height = 0;

    bool operator==(const Extent &) const = default;
};

// The scale a window of its own size opens at, and the one line said on
// standard error when that is lower than the scale asked for (empty when not).
struct WindowFit {
    double scale = 1;
    std::string notice;

    bool operator==(const WindowFit &) const = default;
};

// The largest scale up to `asked` at which the whole window fits into the
// work area: the client area as placed at that scale times `pixelsPerScale`
// (the face's pixels per layout pixel at scale 1), with the frame around it.
// That is `asked` itself, or else the largest hundredth below it, so that
// what is told can be typed back. Never below 1: on a screen too small for
// the window's own size, the window keeps it, the least the lesson needs. An
// empty work area (not measured) leaves the scale as asked.
WindowFit fitWindow(Extent workArea, Extent frame, double asked, double pixelsPerScale = 1);

// The window's box moved as little as needed to lie wholly in the area; a
// window larger than the area keeps its top-left corner in it, with the
// title bar reachable.
Box keptWithin(Box window, Box area);

} // namespace quarvelle
