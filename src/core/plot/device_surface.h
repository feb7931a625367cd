#pragma once

#include "device_mapping.h"
#include "retained_surface.h"

namespace quarvelle {

// A retained surface that a face shows in device pixels through the one
// mapping. At another device pixel ratio it starts a blank picture and draws
// its record again, so the picture stays sharp at any scale. The mapping
// moves only with a picture to match: where the face cannot make one of the
// new size (memory, the system refusing), the old picture stays shown with
// the old mapping, and the next call tries again.
class DeviceSurface : public RetainedSurface {
public:
    const DeviceMapping &mapping() const { return mapping_; }
    int logicalSide() const { return logicalSide_; }

    // A blank picture at the ratio, with everything since the last clear
    // drawn on it; false, with nothing changed, when it cannot be made.
    bool redrawAt(double devicePixelRatio);

    // Shows the surface at the ratio: drawn again when it changed, or when
    // its picture could not be made before. False while it cannot be.
    bool setDevicePixelRatio(double devicePixelRatio);

    // Tries again for the ratio last asked, if its picture could not be made then.
    bool catchUp() { return setDevicePixelRatio(asked_); }

protected:
    DeviceSurface(int logicalSide, double devicePixelRatio);

    // Room for a picture `side` device pixels square, the picture before
    // kept until then; false when there is none to be had.
    virtual bool makeRoom(int) { return true; }
    // Makes the room's picture all background.
    virtual void startPicture() = 0;
    void cleared() override { startPicture(); }

private:
    int logicalSide_;
    DeviceMapping mapping_;
    double asked_;
    bool behind_ = false;
};

} // namespace quarvelle
