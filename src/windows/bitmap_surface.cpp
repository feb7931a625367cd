/*
 * Holds the plot's picture in a 32-bit bitmap whose memory this code writes directly and GDI reads
 * through a memory device context. startPicture clears the bitmap, first replacing it if the side
 * in device pixels has changed, and drawn adds one stroke at a time through BitmapCanvas. Since
 * GDI may batch its work on the same memory, GdiFlush has to come before direct writes.
 */
#include "bitmap_surface.h"

#include "plot/device_drawing.h"

#include "curve_raster.h"

#include <algorithm>

namespace quarvelle::windows {

namespace {

// Red lands in bits 16 to 23, so pure red is 0x00FF0000; COLORREF has red and blue the other way
// round.
std::uint32_t bgrx(Rgb c) { return std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue; }

// Bands and curves straight into the bitmap's rows.
class BitmapCanvas final : public DeviceCanvas {
public:
    BitmapCanvas(std::uint32_t *pixels, int side) : pixels_(pixels), side_(side) {}

    void fillPixels(PixelRect rect, Rgb colour) override
    {
        const std::uint32_t pixel = bgrx(colour);
        for (int y = rect.top; y < rect.top + rect.height; ++y)
            std::fill_n(pixels_ + std::size_t(y) * side_ + rect.left, rect.width, pixel);
    }

    void strokePolyline(std::span<const DevicePoint> points, double width, Rgb colour) override
    {
        strokeAntialiased(pixels_, side_, points, width, colour);
    }

private:
    std::uint32_t *pixels_;
    int side_;
};

} // namespace

BitmapSurface::BitmapSurface(int logicalSide)
    : DeviceSurface(logicalSide, 1.0)
    , dc_(CreateCompatibleDC(nullptr))
{
    // Called here because a base constructor cannot reach this override. It needs dc_, which is
    // made just before.
    startPicture();
}

BitmapSurface::~BitmapSurface()
{
    // GDI does not delete a bitmap that is still selected, so the context's first bitmap goes back
    // in before ours is deleted.
    if (original_)
        SelectObject(dc_, original_);
    if (bitmap_)
        DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void BitmapSurface::setDevicePixelRatio(double ratio)
{
    if (ratio != mapping().devicePixelRatio())
        redrawAt(ratio);
}

void BitmapSurface::startPicture()
{
    const int side = mapping().deviceSide();
    if (side != side_ || !bitmap_) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = side;
        info.bmiHeader.biHeight = -side; // rows top down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap)
            return;
        HGDIOBJ previous = SelectObject(dc_, bitmap);
        // Only the first swap yields the context's own bitmap. On later swaps the previous one is
        // our old bitmap, which is now deselected and can be deleted.
        if (!original_)
            original_ = previous;
        if (bitmap_)
            DeleteObject(bitmap_);
        bitmap_ = bitmap;
        pixels_ = static_cast<std::uint32_t *>(bits);
        side_ = side;
    }
    GdiFlush();
    std::fill_n(pixels_, std::size_t(side_) * side_, bgrx(surfaceBackground));
}

void BitmapSurface::drawn(const Stroke &stroke)
{
    if (!pixels_)
        return;
    // Whatever GDI still holds for the bitmap is written out before its rows are.
    GdiFlush();
    BitmapCanvas canvas(pixels_, side_);
    drawStroke(stroke, mapping(), canvas);
}

} // namespace quarvelle::windows
