/*
 * One bitmap at a time sits in the memory context, and makeRoom() drops it after its successor has
 * been made and selected, so a failure leaves the old bitmap, pixels and side usable.
 */
#include "square_bitmap.h"

namespace quarvelle::windows {

SquareBitmap::SquareBitmap(MakeBitmap makeBitmap)
    : makeBitmap_(makeBitmap)
    , dc_(CreateCompatibleDC(nullptr))
{
}

SquareBitmap::~SquareBitmap()
{
    if (original_)
        SelectObject(dc_, original_);
    if (bitmap_)
        DeleteObject(bitmap_);
    if (dc_)
        DeleteDC(dc_);
}

bool SquareBitmap::makeRoom(int side)
{
    // The same side keeps the pixels as they are, uncleared.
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
    // The context's first bitmap is remembered once, for the destructor to put back: GDI will not
    // delete a bitmap still selected.
    if (!original_)
        original_ = previous;
    if (bitmap_)
        DeleteObject(bitmap_);
    bitmap_ = bitmap;
    pixels_ = static_cast<std::uint32_t *>(bits);
    side_ = side;
    return true;
}

} // namespace quarvelle::windows
