/*
 * Holds the focus mark to its geometry and its colour. focusMark takes a placement and a part in
 * unscaled window units and gives an inner and an outer box, with bands() as the strips to fill
 * between them; the tests place the same parts themselves and compare in pixels. The two lists of
 * parts differ in the panel alone, which is not among those that take the focus yet must stay
 * uncovered. The last two tests first check the contrast formula on plain colours, then apply it
 * to the mark's own.
 */
#include "lesson/focus_mark.h"
#include "entry/key_table.h"
#include "lesson/layout.h"
#include "lesson/quit_key.h"

#include <doctest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace quarvelle;

namespace {

constexpr Box plane{plotLeft, plotTop, plotSide, plotSide};

// Every part that can hold the focus, and every part of the window the mark
// must leave alone.
std::vector<Box> focusableParts()
{
    std::vector<Box> parts{plane};
    for (const KeySpec &key : keypad)
        parts.push_back(keyBox(key));
    return parts;
}

std::vector<Box> seenParts()
{
    std::vector<Box> parts = focusableParts();
    parts.push_back(panelBox);
    return parts;
}

// Strict comparisons let boxes touch: one from 0 to 10 and one starting at 10 share no pixel, as
// left + width is one past the last.
bool overlap(Box a, Box b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
        && b.top < a.top + a.height;
}

bool inside(Box inner, Box outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width
        && inner.top + inner.height <= outer.top + outer.height;
}

} // namespace

TEST_CASE("the mark at the window's own size: two pixels wide, one clear of the part")
{
    const FocusMark mark = focusMark(Placement{}, keyBox(keypad[0]));
    const Box key = keyBox(keypad[0]);
    // Inner stands 1 out from the key and outer 3, leaving a ring of 3 - 1 = 2; the widths grow by
    // twice that distance, 2 and 6, for the two sides.
    CHECK(mark.inner.left == key.left - 1);
    CHECK(mark.inner.width == key.width + 2);
    CHECK(mark.outer.left == key.left - 3);
    CHECK(mark.outer.top == key.top - 3);
    CHECK(mark.outer.width == key.width + 6);
    CHECK(mark.outer.height == key.height + 6);
}

// Scales of the plain window and of full screens: the ring is at least two
// pixels wide, grows with the scale (4 or 5 on a 1920 × 1080 board), never
// covers the part it marks nor any other, and stays inside the window.
// What the faces fill is the ring, every pixel of it once and nothing else.
TEST_CASE("the mark's bands are its ring, pixel for pixel")
{
    for (const double scale : {1.0, 1.25, 1080.0 / clientHeight, 0.5}) {
        CAPTURE(scale);
        const Placement placement{scale, 13, 7};
        for (const Box &part : focusableParts()) {
            const FocusMark mark = focusMark(placement, part);
            const auto in = [](Box box, int x, int y) {
                return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
            };
            int wrong = 0;
            // The scan goes one pixel past the outer box on every side, so a band that spills over
            // is caught as well as a gap.
            for (int y = mark.outer.top - 1; y <= mark.outer.top + mark.outer.height; ++y)
                for (int x = mark.outer.left - 1; x <= mark.outer.left + mark.outer.width; ++x) {
                    // A count, not a flag: a corner filled by two bands gives 2 and is as wrong as
                    // one left out.
                    int covering = 0;
                    for (const Box &band : mark.bands())
                        covering += in(band, x, y);
                    const bool ring = in(mark.outer, x, y) && !in(mark.inner, x, y);
                    wrong += covering != (ring ? 1 : 0);
                }
            CHECK(wrong == 0);
        }
    }
}

TEST_CASE("the mark grows with the window and covers no part")
{
    struct Case {
        double scale;
        int narrowest, widest;
    };
    // The bounds lie round twice the scale: 1.25 gives 2.5, so a band may round to 2 or 3, while
    // 1.5 gives exactly 3. At 0.9 and 0.5 the floor of 2 takes over.
    const Case cases[] = {
        {1, 2, 2}, {1.25, 2, 3}, {1.5, 3, 3}, {2, 4, 4},  {1280.0 / clientWidth, 3, 4}, {1080.0 / clientHeight, 4, 5},
        {3, 6, 6}, {4, 8, 8},    {0.9, 2, 2}, {0.5, 2, 2}};
    for (const Case &c : cases) {
        CAPTURE(c.scale);
        const Placement placement{c.scale, 13, 7};
        const Box window = placement.client();
        for (const Box &part : focusableParts()) {
            CAPTURE(part.left);
            CAPTURE(part.top);
            const FocusMark mark = focusMark(placement, part);
            CHECK(inside(placement.place(part), mark.inner));
            CHECK(inside(mark.outer, window));
            for (const Box &band : mark.bands()) {
                // A band is a strip along one side, so its shorter measure is the ring's
                // thickness.
                const int width = std::min(band.width, band.height);
                CHECK(width >= c.narrowest);
                CHECK(width <= c.widest);
                for (const Box &other : seenParts())
                    CHECK_FALSE(overlap(band, placement.place(other)));
            }
        }
    }
}

TEST_CASE("the quit key's mark lies in the screen and clear of the window's parts")
{
    for (const std::pair<int, int> &screen :
         {std::pair{1920, 1080}, {1280, 1024}, {1366, 768}, {800, 600}, {clientWidth, clientHeight}}) {
        const int width = screen.first, height = screen.second;
        CAPTURE(width);
        CAPTURE(height);
        const FullScreenPlacement full = fullScreenInto(width, height);
        const FocusMark mark = focusMark(full.window, full.quitKey);
        // The bound is the whole screen here, not the window's client box as for the other parts.
        CHECK(inside(mark.outer, {0, 0, width, height}));
        for (const Box &band : mark.bands())
            for (const Box &other : seenParts())
                CHECK_FALSE(overlap(band, full.window.place(other)));
    }
}

// WCAG's own figures: its formula on known colours.
TEST_CASE("luminance and contrast as WCAG measures them")
{
    CHECK(relativeLuminance({0, 0, 0}) == 0);
    CHECK(relativeLuminance({255, 255, 255}) == doctest::Approx(1));
    CHECK(contrastRatio({0, 0, 0}, {255, 255, 255}) == doctest::Approx(21));
    // Swapping the colours must not change the ratio: the lighter goes on top either way, 1.05 /
    // 0.05 = 21.
    CHECK(contrastRatio({255, 255, 255}, {0, 0, 0}) == doctest::Approx(21));
    // One step of grey apart, this and the next fall either side of 4.5, WCAG's minimum for normal
    // text.
    CHECK(contrastRatio({119, 119, 119}, {255, 255, 255}) == doctest::Approx(4.48).epsilon(0.005));
    CHECK(contrastRatio({118, 118, 118}, {255, 255, 255}) == doctest::Approx(4.54).epsilon(0.005));
    CHECK(contrastRatio({255, 0, 0}, {255, 255, 255}) == doctest::Approx(4.0).epsilon(0.005));
    CHECK(contrastRatio({0, 0, 255}, {0, 0, 0}) == doctest::Approx(2.44).epsilon(0.005));
    CHECK(contrastRatio({128, 128, 128}, {128, 128, 128}) == 1);
}

// The mark must reach 3:1 against everything it stands beside or on: the
// green round the parts, a key's grey, and the plane it surrounds.
TEST_CASE("the mark stands out from the green, the keys' grey and the plane")
{
    struct Against {
        const char *what;
        Rgb colour;
        double ratio;
    };
    const Against table[] = {
        {"the window's green", windowBackground, 16.53},
        {"a system key's grey", systemKeyGrey, 18.42},
        {"the plane's yellow", surfaceBackground, 19.87},
    };
    for (const Against &a : table) {
        CAPTURE(a.what);
        const double ratio = contrastRatio(focusMarkColour, a.colour);
        // Pins the colours as well as the limit: a clearly different shade of either fails here,
        // though it may still pass 3, until the table's figure is changed.
        CHECK(ratio == doctest::Approx(a.ratio).epsilon(0.005));
        CHECK(ratio >= 3);
    }
}
