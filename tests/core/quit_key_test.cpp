#include "lesson/quit_key.h"
#include "entry/key_order.h"
#include "entry/key_table.h"
#include "lesson/layout.h"

#include <doctest.h>

#include <utility>
#include <vector>

using namespace quarvelle;

namespace {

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

// Boards, a school laptop, a square monitor, small and odd screens: the side
// with room, the window as large as fits beside the key, centred where that
// leaves the key room and moved no further than it needs.
TEST_CASE("the quit key beside the full-screen window")
{
    struct Case {
        int width, height;
        QuitSide side;
        double scale;
        int x, y;
    };
    const Case cases[] = {
        {1920, 1080, QuitSide::Right, 1080.0 / clientHeight, 92, 0},  // moved left from 141
        {3840, 2160, QuitSide::Right, 2160.0 / clientHeight, 184, 0}, // from 283
        {1366, 768, QuitSide::Right, 768.0 / clientHeight, 66, 0},    // from 101
        {2560, 1080, QuitSide::Right, 1080.0 / clientHeight, 461, 0}, // room enough: centred
        {1280, 1024, QuitSide::Below, 1280.0 / clientWidth, 0, 47},   // moved up from 89
        {1080, 1920, QuitSide::Below, 1080.0 / clientWidth, 0, 603},  // centred
        {800, 600, QuitSide::Below, 600.0 / 561, 7, 0},               // a little smaller than 800 / clientWidth
        {clientWidth, clientHeight, QuitSide::Right, static_cast<double>(clientWidth) / 821, 0,
         25}, // the window's own shape: smaller
    };
    for (const Case &c : cases) {
        CAPTURE(c.width);
        CAPTURE(c.height);
        const FullScreenPlacement full = fullScreenInto(c.width, c.height);
        CHECK(full.side == c.side);
        CHECK(full.window.scale == doctest::Approx(c.scale));
        CHECK(full.window.originX == c.x);
        CHECK(full.window.originY == c.y);
    }
}

TEST_CASE("the quit key is a key's size, in the screen, off the window")
{
    for (const std::pair<int, int> &screen : {std::pair{1920, 1080},
                                              {1280, 1024},
                                              {1366, 768},
                                              {800, 600},
                                              {clientWidth, clientHeight},
                                              {1024, 768},
                                              {640, 1136},
                                              {3000, 400},
                                              {400, 3000}}) {
        const int width = screen.first, height = screen.second;
        CAPTURE(width);
        CAPTURE(height);
        const FullScreenPlacement full = fullScreenInto(width, height);
        CHECK(full.quitKey.width == keyWidth);
        CHECK(full.quitKey.height == keyHeight);
        const Box key = full.window.place(full.quitKey);
        const Box window = full.window.client();
        CHECK(inside(key, {0, 0, width, height}));
        CHECK(inside(window, {0, 0, width, height}));
        CHECK_FALSE(overlap(key, window));
        // Level with 「グラフ」 at the right, or under it.
        const Box graph = full.window.place(keyBox(keypad[14]));
        if (full.side == QuitSide::Right)
            CHECK(key.top == graph.top);
        else
            CHECK(key.left == graph.left);
    }
}

TEST_CASE("Tab reaches the quit key last, after 「グラフ」")
{
    CHECK(keypad[14].key == Key::Graph);
    CHECK(quitFocusFollows == keyFocusOrder.back());
}
