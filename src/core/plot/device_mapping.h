#pragma once

#include "surface.h"

namespace quarvelle {

// A run of whole device pixels [first, first + count).
struct PixelSpan {
    int first = 0;
    int count = 0;
    bool operator==(const PixelSpan &) const = default;
};

// The one mapping from surface coordinates to device pixels. Unit 0 falls on
// the centre of the first pixel and unit 20 on the centre of the last, so the
// border lines of the grid are whole and visible at every scale.
class DeviceMapping {
public:
    DeviceMapping(int logicalSide, double devicePixelRatio);

    int deviceSide() const { return deviceSide_; }
    double devicePixelRatio() const { return ratio_; }

    // Continuous device coordinate (pixel i spans [i, i + 1)).
    double toDevice(float unit) const { return 0.5 + unit * pixelsPerUnit_; }
    // A pen of whole device-independent pixels, in device pixels.
    double penWidth(int pixels) const { return pixels * ratio_; }

    // The pixels covered across an axis-parallel line at `unit` drawn with
    // `penPixels`, snapped to whole device pixels so that thin lines stay crisp.
    PixelSpan across(float unit, int penPixels) const;
    // The pixels covered along such a line from `from` to `to`, caps included,
    // within the square.
    PixelSpan along(float from, float to, int penPixels) const;

private:
    int snappedWidth(int penPixels) const;

    double ratio_;
    int deviceSide_;
    double pixelsPerUnit_;
};

} // namespace quarvelle
