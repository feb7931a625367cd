#pragma once

#include "device_mapping.h"
#include "retained_surface.h"

#include <span>

namespace quarvelle {

// A point in device pixels: pixel i spans [i, i + 1).
struct DevicePoint {
    double x = 0, y = 0;
    bool operator==(const DevicePoint &) const = default;
};

// Whole device pixels [left, left + width) × [top, top + height).
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect &) const = default;
};

// The part of the rect inside [0, width) × [0, height), all zero when none:
// what a canvas may write of a band, whatever it is handed.
PixelRect clippedTo(PixelRect rect, int width, int height);

// What a face must be able to draw: whole-pixel bands, and antialiased
// polylines with round caps and joins. Everything else (where, how wide,
// which parts at all) is worked out here, once for every face.
class DeviceCanvas {
public:
    virtual ~DeviceCanvas() = default;
    virtual void fillPixels(PixelRect rect, Rgb colour) = 0;
    virtual void strokePolyline(std::span<const DevicePoint> points, double width, Rgb colour) = 0;
};

// Draws one stroke in device pixels. Axis-parallel lines (the whole grid)
// become bands of whole pixels, crisp at any scale; curves become the runs of
// their segments that reach into the square, cut well outside it so that no
// cut end or join shows.
void drawStroke(const Stroke &stroke, const DeviceMapping &mapping, DeviceCanvas &canvas);

} // namespace quarvelle
