#include "bitmap_surface.h"

#include "plot/device_drawing.h"

#include "curve_raster.h"

#include <algorithm>

namespace quarvelle::windows {

BitmapSurface::BitmapSurface(int logicalSide, MakeBitmap makeBitmap)
    : DeviceSurface(logicalSide, 1.0)
    , bitmap_(makeBitmap)
{
    redrawAt(1.0);
}

bool BitmapSurface::makeRoom(int side) { return bitmap_.makeRoom(side); }

void BitmapSurface::startPicture()
{
    if (!bitmap_.pixels())
        return;
    GdiFlush();
    std::fill_n(bitmap_.pixels(), std::size_t(bitmap_.side()) * bitmap_.side(), bgrx(surfaceBackground));
}

void BitmapSurface::drawn(const Stroke &stroke)
{
    if (!bitmap_.pixels())
        return;
    // Whatever GDI still holds for the bitmap is written out before its rows are.
    GdiFlush();
    PixelCanvas canvas(bitmap_.pixels(), bitmap_.side());
    drawStroke(stroke, mapping(), canvas);
}

} // namespace quarvelle::windows
