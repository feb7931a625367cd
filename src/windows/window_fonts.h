#pragma once

#include "lesson/placement.h"

#include <windows.h>

#include <vector>

namespace quarvelle::windows {

// The fonts of one placement of the window, each made once and kept until
// the placement changes.
class WindowFonts {
public:
    WindowFonts() = default;
    ~WindowFonts() { release(); }
    WindowFonts(const WindowFonts &) = delete;
    WindowFonts &operator=(const WindowFonts &) = delete;

    void placeAt(const Placement &placement);
    HFONT proportional(double points, bool bold = false);
    HFONT fixed(double points);
    // At a size in device pixels, for what the core sizes so (the graphs'
    // numbers on the plane).
    HFONT proportionalPixels(int pixels, bool bold = false);

private:
    struct Made {
        int pixels;
        bool bold, fixed;
        HFONT font;
    };
    HFONT find(int pixels, bool bold, bool fixed);
    void release();

    Placement placement_;
    std::vector<Made> made_;
};

} // namespace quarvelle::windows
