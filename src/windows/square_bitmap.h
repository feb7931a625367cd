#pragma once

#include <windows.h>

#include <cstdint>

namespace quarvelle::windows {

// A square device-independent bitmap of 32-bit pixels, rows top down,
// selected into a memory device context of its own. Without memory for a
// bitmap of a new size it keeps the one it has.
class SquareBitmap {
public:
    // How the bitmap is made: CreateDIBSection, or a stand-in that fails as
    // it would when memory runs out.
    using MakeBitmap = decltype(&CreateDIBSection);

    explicit SquareBitmap(MakeBitmap makeBitmap = CreateDIBSection);
    ~SquareBitmap();
    SquareBitmap(const SquareBitmap &) = delete;
    SquareBitmap &operator=(const SquareBitmap &) = delete;

    // A bitmap of side × side pixels; false where none could be made.
    bool makeRoom(int side);

    HDC dc() const { return dc_; }
    std::uint32_t *pixels() const { return pixels_; }
    int side() const { return side_; }

private:
    MakeBitmap makeBitmap_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    std::uint32_t *pixels_ = nullptr;
    int side_ = 0;
};

} // namespace quarvelle::windows
