#pragma once

#include "layout.h"

namespace quarvelle {

// Where the layout lands in a window: every box scaled by one factor and
// moved by one offset. Edges are rounded rather than sizes, so boxes that
// touch, overlap or line up in the layout still do at any scale.
struct Placement {
    double scale = 1;
    int originX = 0, originY = 0;

    Box place(Box box) const;
    // The type size for a point size of the layout, in pixels.
    int fontPixels(double points) const;
    // The client area as placed.
    Box client() const { return place({0, 0, clientWidth, clientHeight}); }

    bool operator==(const Placement &) const = default;
};

// Where the diagnostic status line stands in a window windowHeight high
// holding this placement: as far below the window's bottom edge as its box
// lies below the client area's, so out of sight whatever the window's shape
// (a full screen taller than the placed client area included).
Box statusLineBox(const Placement &placement, int windowHeight);

} // namespace quarvelle
