/*
 * Maps layout boxes and type sizes to window pixels, rounding after scaling.
 */
#include "placement.h"

#include <algorithm>
#include <cmath>

namespace quarvelle {

namespace {

int scaled(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

} // namespace

Box Placement::place(Box box) const
{
    const int left = scaled(box.left, scale), top = scaled(box.top, scale);
    // The size is the difference of two rounded edges: at scale 1.5, a box from 1 to 2 runs from 2
    // to 3, where its neighbour starts.
    return {originX + left, originY + top, scaled(box.left + box.width, scale) - left,
            scaled(box.top + box.height, scale) - top};
}

int Placement::fontPixels(double points) const { return scaled(pixelsForPoints(points), scale); }

Box statusLineBox(const Placement &placement, int windowHeight)
{
    const Box client = placement.client();
    Box box = placement.place(statusBox);
    // Shifts the box by the gap between the window's bottom and the placed client area's.
    box.top += windowHeight - (client.top + client.height);
    return box;
}

} // namespace quarvelle
