/*
 * Keeps the mapping and the picture in step when the ratio changes, replaying the recorded
 * strokes.
 */
#include "device_surface.h"

namespace quarvelle {

DeviceSurface::DeviceSurface(int logicalSide, double devicePixelRatio)
    : logicalSide_(logicalSide)
    , mapping_(logicalSide, devicePixelRatio)
    , asked_(devicePixelRatio)
{
}

bool DeviceSurface::redrawAt(double devicePixelRatio)
{
    const DeviceMapping next(logicalSide_, devicePixelRatio);
    behind_ = !makeRoom(next.deviceSide());
    if (behind_)
        return false;
    // Set only once there is room, and before drawing, so that mapping() gives the new ratio
    // during the replay.
    mapping_ = next;
    startPicture();
    for (const Stroke &stroke : strokes())
        drawn(stroke);
    return true;
}

bool DeviceSurface::setDevicePixelRatio(double devicePixelRatio)
{
    // Stored before the attempt, so catchUp can repeat a failed one.
    asked_ = devicePixelRatio;
    if (!behind_ && devicePixelRatio == mapping_.devicePixelRatio())
        return true;
    return redrawAt(devicePixelRatio);
}

} // namespace quarvelle
