// The graphs' numbers the lesson panel puts on the plane, drawn as the core
// places them, also where memory for the picture they are drawn in runs
// short; nothing of them while the panel is hidden.
#include "bitmap_surface.h"
#include "curve_raster.h"
#include "lesson/key_script.h"
#include "lesson/plane_numbers.h"
#include "lesson_panel_face.h"

#include <doctest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace quarvelle;
using namespace quarvelle::windows;

namespace {

HBITMAP WINAPI noMemory(HDC, const BITMAPINFO *, UINT, void **bits, HANDLE, DWORD)
{
    *bits = nullptr;
    return nullptr;
}

// A bitmap to paint the plane into, as the window's device context would take it.
struct Target {
    explicit Target(int side)
        : side(side)
        , dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(info.bmiHeader), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void *bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels = static_cast<std::uint32_t *>(bits);
        original = SelectObject(dc, bitmap);
    }
    ~Target()
    {
        SelectObject(dc, original);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::uint32_t at(int x, int y) const
    {
        GdiFlush();
        return pixels[std::size_t(y) * side + x];
    }
    bool holds(PixelRect r, Rgb colour) const
    {
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x)
                if (at(x, y) == bgrx(colour))
                    return true;
        return false;
    }

    int side;
    HDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ original = nullptr;
    std::uint32_t *pixels = nullptr;
};

} // namespace

TEST_CASE("the graphs' numbers on the plane, with memory for their picture and without")
{
    constexpr double scale = 2;
    for (const bool memory : {true, false}) {
        CAPTURE(memory);
        BitmapSurface surface(plotSide);
        surface.setDevicePixelRatio(scale);
        Lesson lesson(surface);
        lesson.load();
        // Crowded curves: some numbers joined to theirs by a line.
        const auto keys = parseKeyScript("y7xg y8xg y9xg y-2/1xg");
        REQUIRE(keys);
        for (const Key key : *keys)
            lesson.press(key);
        WindowFonts fonts;
        fonts.placeAt(Placement{scale});
        LessonPanelFace face(lesson, fonts, memory ? CreateDIBSection : noMemory);
        const DeviceMapping &mapping = surface.mapping();
        Target target(mapping.deviceSide());
        // Not made (the window's own size), the panel draws nothing.
        CHECK_FALSE(face.paintPlane(target.dc, surface.picture(), mapping));

        // A window of messages only: the parts need a parent, not a screen.
        HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 100, 100, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        REQUIRE(window);
        face.create(window, 300, Placement{scale}, panelLayout(QuitSide::Right));
        REQUIRE(face.made());
        CHECK(face.shown());
        REQUIRE(face.paintPlane(target.dc, surface.picture(), mapping));
        REQUIRE(lesson.legend().size() == 4);
        const std::vector<PlaneNumber> numbers = planeNumbers(lesson.legend(), mapping);
        REQUIRE(numbers.size() == 4);
        int joined = 0;
        for (const PlaneNumber &n : numbers) {
            CAPTURE(n.number);
            // The light box, the mark in the curve's colour on it.
            CHECK(target.at(n.box.left + 1, n.box.top + 1) == bgrx(planeNumberBackground));
            CHECK(target.holds({n.box.left + 2, n.box.top + 2, n.box.width - 4, n.box.height - 4}, n.colour));
            if (n.joined) {
                ++joined;
                // The line's middle in the curve's colour.
                const int x = static_cast<int>((n.from.x + n.to.x) / 2), y = static_cast<int>(n.from.y);
                CHECK(target.holds({x - 1, y - 1, 3, 3}, n.colour));
            }
        }
        CHECK(joined > 0);

        // Hidden: the window draws the surface as it is, the panel nothing.
        face.toggle(window);
        CHECK_FALSE(face.shown());
        CHECK_FALSE(face.paintPlane(target.dc, surface.picture(), mapping));
        face.toggle(window);
        CHECK(face.paintPlane(target.dc, surface.picture(), mapping));
        DestroyWindow(window);
    }
}
