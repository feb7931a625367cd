// The Windows surface where its memory runs short: bands and curves that
// reach past the rows they are given, and a bitmap that cannot be made.
#include "bitmap_surface.h"
#include "curve_raster.h"
#include "lesson/layout.h"
#include "plot/grid.h"
#include "plot/parabola.h"
#include "support/off_buffer.h"

#include <doctest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

using namespace quarvelle;
using namespace quarvelle::testing;
using namespace quarvelle::windows;

namespace {

constexpr Rgb ink{200, 30, 40};
constexpr std::uint32_t guard = 0x5a5a5a;

// The fixture's rows with as many rows again before and after them, all of
// a colour nothing draws.
struct GuardedRows {
    static constexpr int side = offBufferSide, before = side * side;
    std::vector<std::uint32_t> buffer = std::vector<std::uint32_t>(3 * side * side, guard);
    std::uint32_t *rows() { return buffer.data() + before; }
    // The first pixel outside the rows that is not guard, or -1.
    long outsideWritten() const
    {
        for (std::size_t i = 0; i < buffer.size(); ++i)
            if ((i < std::size_t(before) || i >= std::size_t(before + side * side)) && buffer[i] != guard)
                return long(i) - before;
        return -1;
    }
    std::uint32_t at(int x, int y) const { return buffer[std::size_t(before + y * side + x)]; }
};

// Makes bitmaps as Windows does until told that memory has run out.
bool bitmapsFail = false;

HBITMAP WINAPI makeOrFail(HDC dc, const BITMAPINFO *info, UINT usage, void **bits, HANDLE section, DWORD offset)
{
    if (bitmapsFail) {
        *bits = nullptr;
        return nullptr;
    }
    return CreateDIBSection(dc, info, usage, bits, section, offset);
}

// The pixels of the bitmap the surface shows, as the window copies them;
// empty without one.
struct Picture {
    int side = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Picture &) const = default;
};

Picture pictureOf(const BitmapSurface &surface)
{
    DIBSECTION dib{};
    HGDIOBJ bitmap = GetCurrentObject(surface.picture(), OBJ_BITMAP);
    if (!bitmap || GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib)
        return {};
    GdiFlush();
    const auto *bits = static_cast<const std::uint32_t *>(dib.dsBm.bmBits);
    const int side = dib.dsBm.bmWidth;
    return {side, {bits, bits + std::size_t(side) * std::abs(dib.dsBm.bmHeight)}};
}

void drawLesson(BitmapSurface &surface, std::initializer_list<double> coefficients)
{
    drawGrid(surface);
    for (double a : coefficients)
        plotParabola(surface, a);
}

Picture lessonAt(double ratio, std::initializer_list<double> coefficients)
{
    BitmapSurface surface(plotSide);
    surface.setDevicePixelRatio(ratio);
    drawLesson(surface, coefficients);
    return pictureOf(surface);
}

} // namespace

TEST_CASE("bands stay in the rows they are given")
{
    for (const OffBufferBand &band : offBufferBands) {
        CAPTURE(band.what);
        GuardedRows g;
        PixelCanvas(g.rows(), g.side).fillPixels(band.rect, ink);
        CHECK(g.outsideWritten() == -1);
        int wrong = -1;
        for (int i = g.side * g.side - 1; i >= 0; --i)
            if (g.at(i % g.side, i / g.side) != (within(band.inside, i % g.side, i / g.side) ? bgrx(ink) : guard))
                wrong = i;
        CHECK(wrong == -1); // the first pixel (y × 8 + x) painted that should not be, or the other way round
    }
}

TEST_CASE("curves stay in the rows they are given, and draw what lies in them")
{
    for (const OffBufferCurve &curve : offBufferCurves) {
        CAPTURE(curve.what);
        GuardedRows g;
        PixelCanvas(g.rows(), g.side).strokePolyline(curve.points, 1.0, ink);
        CHECK(g.outsideWritten() == -1);
        if (curve.painted.x >= 0)
            CHECK(g.at(int(curve.painted.x), int(curve.painted.y)) != guard);
    }
}

TEST_CASE("a bitmap that cannot be made at a new scale leaves the old picture and its mapping")
{
    bitmapsFail = false;
    BitmapSurface surface(plotSide, makeOrFail);
    drawLesson(surface, {0.5});
    const Picture before = pictureOf(surface);
    REQUIRE(before.side == plotSide);

    bitmapsFail = true;
    CHECK_FALSE(surface.setDevicePixelRatio(2.0));
    CHECK(surface.mapping().devicePixelRatio() == 1.0);
    CHECK(pictureOf(surface) == before);
    // Drawn on, it draws in step with the picture it has.
    plotParabola(surface, -2);
    CHECK(pictureOf(surface) == lessonAt(1.0, {0.5, -2}));

    // The next paint tries again: with memory back, everything at the new scale.
    CHECK_FALSE(surface.catchUp());
    CHECK(pictureOf(surface) == lessonAt(1.0, {0.5, -2}));
    bitmapsFail = false;
    CHECK(surface.catchUp());
    CHECK(surface.mapping().devicePixelRatio() == 2.0);
    CHECK(pictureOf(surface) == lessonAt(2.0, {0.5, -2}));
}

TEST_CASE("without a first bitmap nothing is drawn, until one can be made")
{
    bitmapsFail = true;
    BitmapSurface surface(plotSide, makeOrFail);
    drawLesson(surface, {0.5});
    surface.clear();
    drawLesson(surface, {3});
    CHECK(pictureOf(surface).side == 0);

    bitmapsFail = false;
    CHECK(surface.catchUp());
    CHECK(pictureOf(surface) == lessonAt(1.0, {3}));
}
