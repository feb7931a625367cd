#pragma once

#include "plot/device_surface.h"

#include "square_bitmap.h"

#include <windows.h>

#include <cstdint>

namespace quarvelle::windows {

// The retained drawing of the plot in a device-independent bitmap, one
// bitmap pixel for each device pixel of the screen, drawn again from the
// record when the window's scale changes (setDevicePixelRatio). Without
// memory for a bitmap of the new size it keeps the one it has.
class BitmapSurface final : public DeviceSurface {
public:
    using MakeBitmap = SquareBitmap::MakeBitmap;

    explicit BitmapSurface(int logicalSide, MakeBitmap makeBitmap = CreateDIBSection);
    BitmapSurface(const BitmapSurface &) = delete;
    BitmapSurface &operator=(const BitmapSurface &) = delete;

    // A memory device context with the picture selected, to copy from.
    HDC picture() const { return bitmap_.dc(); }

protected:
    void drawn(const Stroke &stroke) override;
    bool makeRoom(int side) override;
    void startPicture() override;

private:
    SquareBitmap bitmap_;
};

} // namespace quarvelle::windows
