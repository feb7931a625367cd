#include "bitmap_surface.h"

#include "plot/device_drawing.h"

#include "curve_raster.h"

#include <algorithm>

namespace quarvelle::windows {

BitmapSurface::BitmapSurface(int logicalSide, MakeBitmap makeBitmap)
    : DeviceSurface(logicalSide, 1.0)
    , makeBitmap_(makeBitmap)
    , dc_(CreateCompatibleDC(nullptr))
{
    redrawAt(1.0);
}

BitmapSurface::~BitmapSurface()
{
    if (original_)
        SelectObject(dc_, original_);
    if (bitmap_)
        DeleteObject(bitmap_);
    if (dc_)
        DeleteDC(dc_);
}

bool BitmapSurface::makeRoom(int side)
{
    if (pixels_ && side == side_)
        return true;
    if (!dc_ && !(dc_ = CreateCompatibleDC(nullptr)))
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side; // rows top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = makeBitmap_(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = bitmap && bits ? SelectObject(dc_, bitmap) : nullptr;
    if (!previous) {
        if (bitmap)
            DeleteObject(bitmap);
        return false;
    }
    if (!original_)
        original_ = previous;
    if (bitmap_)
        DeleteObject(bitmap_);
    bitmap_ = bitmap;
    pixels_ = static_cast<std::uint32_t *>(bits);
    side_ = side;
    return true;
}

void BitmapSurface::startPicture()
{
    if (!pixels_)
        return;
    GdiFlush();
    std::fill_n(pixels_, std::size_t(side_) * side_, bgrx(surfaceBackground));
}

void BitmapSurface::drawn(const Stroke &stroke)
{
    if (!pixels_)
        return;
    // Whatever GDI still holds for the bitmap is written out before its rows are.
    GdiFlush();
    PixelCanvas canvas(pixels_, side_);
    drawStroke(stroke, mapping(), canvas);
}

} // namespace quarvelle::windows
