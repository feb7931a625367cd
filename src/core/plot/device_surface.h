#pragma once

#include "device_mapping.h"
#include "retained_surface.h"

namespace quarvelle {

// A retained surface that a face shows in device pixels through the one
// mapping. At another device pixel ratio it starts a blank picture and draws
// its record again, so the picture stays sharp at any scale.
class DeviceSurface : public RetainedSurface {
public:
    const DeviceMapping &mapping() const { return mapping_; }
    int logicalSide() const { return logicalSide_; }

    // A blank picture at the ratio, with everything since the last clear drawn on it.
    void redrawAt(double devicePixelRatio);

protected:
    DeviceSurface(int logicalSide, double devicePixelRatio);

    // A picture mapping().deviceSide() pixels square, all background.
    virtual void startPicture() = 0;
    void cleared() override { startPicture(); }

private:
    int logicalSide_;
    DeviceMapping mapping_;
};

} // namespace quarvelle
