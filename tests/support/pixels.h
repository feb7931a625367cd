/*
 * Reads colours back from drawn images so that tests can check what was painted. Single pixels are
 * looked up by device position or by a point of the plane, and whole rows, columns or images are
 * scanned for one exact colour. Alpha is dropped, so it plays no part in a match.
 */
#pragma once

#include "app/window/raster_surface.h"

#include <QImage>

#include <cmath>
#include <vector>

namespace quarvelle::testing {

inline Rgb pixel(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
            static_cast<std::uint8_t>(qBlue(p))};
}

// The device pixel under a point of the mathematical plane (origin at the centre).
inline Rgb pixelAtPlane(const RasterSurface &surface, double x, double y)
{
    // The plane's y grows upwards and the image's downwards, hence 10 - y: the point (2.5,
    // -4.6875) becomes (12.5, 14.6875) before scaling to device pixels.
    const DeviceMapping &m = surface.mapping();
    const int px = static_cast<int>(std::floor(m.toDevice(static_cast<float>(x + 10))));
    const int py = static_cast<int>(std::floor(m.toDevice(static_cast<float>(10 - y))));
    return pixel(surface.image(), px, py);
}

struct Run {
    int first;
    int length;
};

// Runs of pixels of one colour along a row (horizontal) or a column.
inline std::vector<Run> runsOf(const QImage &image, Rgb colour, int at, bool alongRow)
{
    std::vector<Run> runs;
    const int n = alongRow ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        const bool hit = (alongRow ? pixel(image, i, at) : pixel(image, at, i)) == colour;
        if (!hit)
            continue;
        // A hit directly after the last run lengthens it; after a gap a new run starts. Hits at 3,
        // 4 and 6 give {3, 2} and {6, 1}.
        if (!runs.empty() && runs.back().first + runs.back().length == i)
            ++runs.back().length;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

inline int countPixels(const QImage &image, Rgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += pixel(image, x, y) == colour;
    return count;
}

} // namespace quarvelle::testing
