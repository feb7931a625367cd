#pragma once

#include "plot/device_surface.h"

#include <windows.h>

#include <cstdint>

namespace quarvelle::windows {

// The retained drawing of the plot in a device-independent bitmap, one
// bitmap pixel for each device pixel of the screen, drawn again from the
// record when the window's scale changes (setDevicePixelRatio). Without
// memory for a bitmap of the new size it keeps the one it has.
class BitmapSurface final : public DeviceSurface {
public:
    // How the bitmap is made: CreateDIBSection, or a stand-in that fails as
    // it would when memory runs out.
    using MakeBitmap = decltype(&CreateDIBSection);

    explicit BitmapSurface(int logicalSide, MakeBitmap makeBitmap = CreateDIBSection);
    ~BitmapSurface() override;
    BitmapSurface(const BitmapSurface &) = delete;
    BitmapSurface &operator=(const BitmapSurface &) = delete;

    // A memory device context with the picture selected, to copy from.
    HDC picture() const { return dc_; }

protected:
    void drawn(const Stroke &stroke) override;
    bool makeRoom(int side) override;
    void startPicture() override;

private:
    MakeBitmap makeBitmap_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    std::uint32_t *pixels_ = nullptr;
    int side_ = 0;
};

} // namespace quarvelle::windows
