/*
 * Rebuilds the picture at a new pixel ratio by drawing the recorded strokes again.
 */
#include "device_surface.h"

namespace quarvelle {

DeviceSurface::DeviceSurface(int logicalSide, double devicePixelRatio)
    : logicalSide_(logicalSide)
    , mapping_(logicalSide, devicePixelRatio)
{
}

void DeviceSurface::redrawAt(double devicePixelRatio)
{
    // Replaced first, because the blank picture takes its size from the mapping.
    mapping_ = DeviceMapping(logicalSide_, devicePixelRatio);
    startPicture();
    for (const Stroke &stroke : strokes())
        drawn(stroke);
}

} // namespace quarvelle
