#pragma once

#include "plot/device_drawing.h"

#include <cstdint>
#include <span>

namespace quarvelle::windows {

// Strokes a polyline into 32-bit BGRX pixels (side × side, rows top down),
// antialiased: each pixel is covered by how far its centre lies inside the
// pen's round outline, the nearest segment deciding, so that joins and caps
// are round and overlapping segments darken nothing twice. The same on every
// system, Wine included, where GDI+ and Direct2D would draw aliased.
void strokeAntialiased(std::uint32_t *pixels, int side, std::span<const DevicePoint> points, double width, Rgb colour);

// A pixel as those rows hold it.
inline std::uint32_t bgrx(Rgb c) { return std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue; }

// Bands and curves straight into such rows.
class PixelCanvas final : public DeviceCanvas {
public:
    PixelCanvas(std::uint32_t *pixels, int side)
        : pixels_(pixels)
        , side_(side)
    {
    }

    // Only what lies in the rows is written, of a band and of a curve.
    void fillPixels(PixelRect band, Rgb colour) override;
    void strokePolyline(std::span<const DevicePoint> points, double width, Rgb colour) override
    {
        strokeAntialiased(pixels_, side_, points, width, colour);
    }

private:
    std::uint32_t *pixels_;
    int side_;
};

} // namespace quarvelle::windows
