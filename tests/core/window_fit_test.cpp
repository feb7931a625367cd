// The scale a window opens at on the screen it opens on: as asked where it
// fits, else the largest hundredth that does, never below the window's own
// size; and where it lies on that screen.
#include <doctest.h>

#include "lesson/layout.h"
#include "lesson/placement.h"
#include "startup/window_fit.h"

#include <string>
#include <vector>

using namespace quarvelle;

namespace {

// A Windows 10 frame at 96 DPI: borders and caption of a fixed window.
constexpr Extent windowsFrame{16, 39};

// Measures a chosen scale without going through fitWindow. The client area grows with scale times
// ratio, while the frame is added as given, already in device pixels. Touching the edge of the
// work area counts as fitting.
bool wholeWindowFits(Extent work, Extent frame, double scale, double ratio)
{
    const Box client = Placement{scale * ratio}.client();
    return client.width + frame.width <= work.width && client.height + frame.height <= work.height;
}

} // namespace

// The height decides in the lowered rows: the client area is 970 high at scale 2, so 485 at scale
// 1. With 728 rows of screen and 39 of frame, 689 / 485 = 1.4206 is cut down to 1.42; rounding up
// could overshoot the screen.
TEST_CASE("the window opens at the largest scale that fits, up to the one asked")
{
    struct Case {
        std::string name;
        Extent work, frame;
        // The ratio divides the room but is not part of the result: (1032 − 59) / (485 × 1.5) =
        // 1.337, so 1.33 is expected.
        double asked, ratio, expected;
    };
    const std::vector<Case> table{
        // A 1366 × 768 school laptop.
        {"no frame, scale 2: the height decides", {1366, 768}, {}, 2, 1, 1.58},
        {"no frame, scale 4: the same", {1366, 768}, {}, 4, 1, 1.58},
        {"under a taskbar, with the frame", {1366, 728}, windowsFrame, 2, 1, 1.42},
        {"asked a little more than fits", {1366, 768}, {}, 1.59, 1, 1.58},
        {"a fraction finer than hundredths", {1366, 768}, {}, 1.585, 1, 1.58},
        // A 1920 × 1080 board.
        {"scale 1.5 fits: kept", {1920, 1040}, windowsFrame, 1.5, 1, 1.5},
        {"an odd scale that fits is kept as typed", {1920, 1040}, windowsFrame, 1.125, 1, 1.125},
        {"scale 3 is too high", {1920, 1040}, windowsFrame, 3, 1, 2.06},
        {"exactly the work area", {1470 + 16, 970 + 39}, windowsFrame, 2, 1, 2},
        {"one pixel short", {1470 + 16, 970 + 39 - 1}, windowsFrame, 2, 1, 1.99},
        // The face's pixels are device pixels: 150 % on 1920 × 1080.
        {"150 % display scale", {1920, 1032}, {24, 59}, 2, 1.5, 1.33},
        {"200 % display scale, a wide screen", {2560, 1560}, {32, 78}, 4, 2, 1.52},
        // Never below the window's own size.
        {"too small even at 1, asked 1: as asked", {640, 480}, windowsFrame, 1, 1, 1},
        {"too small even at 1, asked 2: 1", {640, 480}, windowsFrame, 2, 1, 1},
        // A screen that could not be measured: as asked.
        {"nothing measured", {0, 0}, {}, 1.5, 1, 1.5},
    };
    for (const Case &c : table) {
        CAPTURE(c.name);
        const WindowFit fit = fitWindow(c.work, c.frame, c.asked, c.ratio);
        // Tight enough to tell 1.58 from the uncut 768 / 485 = 1.5835, yet it forgives
        // floating-point error in forming a hundredth.
        CHECK(fit.scale == doctest::Approx(c.expected).epsilon(1e-12));
        // Told exactly when lowered, with both scales as typed.
        CHECK(fit.notice.empty() == (fit.scale == c.asked));
    }
}

TEST_CASE("the one line names the scale asked and the scale opened at, as typed")
{
    CHECK(fitWindow({1366, 768}, {}, 2).notice
          == "quarvelle: the window at --scale 2 would not fit on the screen: opened at --scale 1.58 instead");
    // The work area is exactly the window at scale 1 plus its frame, so any scale above 1 must
    // drop to 1.
    CHECK(fitWindow({clientWidth + 16, clientHeight + 39}, windowsFrame, 1.125).notice
          == "quarvelle: the window at --scale 1.125 would not fit on the screen: opened at --scale 1 instead");
    CHECK(fitWindow({1920, 1040}, windowsFrame, 3.5).notice
          == "quarvelle: the window at --scale 3.5 would not fit on the screen: opened at --scale 2.06 instead");
    CHECK(fitWindow({1366, 768}, {}, 1.5).notice.empty());
}

TEST_CASE("on every screen from small to large the chosen scale fits and the next hundredth does not")
{
    for (int height = 400; height <= 2200; height += 7)
        for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
            // 16:9 is wider in proportion than the window, so the height decides. At ratio 1 the
            // sweep meets both ends: 400 rows are too few even for scale 1, and the tallest screen
            // has room for the full 4.
            const Extent work{height * 16 / 9, height};
            CAPTURE(height);
            CAPTURE(ratio);
            const WindowFit fit = fitWindow(work, windowsFrame, 4, ratio);
            CHECK(fit.scale >= 1);
            // Scale 1 is the floor and may not fit, so it is left out here.
            if (fit.scale > 1)
                CHECK(wholeWindowFits(work, windowsFrame, fit.scale, ratio));
            // At 4 the request is the limit, and a larger scale might still fit.
            if (fit.scale < 4)
                CHECK_FALSE(wholeWindowFits(work, windowsFrame, fit.scale + 0.01, ratio));
        }
}

// The left and top edges win over the right and bottom. 700 + 800 passes 1366, so left becomes
// 566; a width of 1500 would give −134, which is raised to 0.
TEST_CASE("the window is moved into the work area as little as needed")
{
    struct Case {
        std::string name;
        Box window, area;
        int left, top;
    };
    const std::vector<Case> table{
        {"inside: not moved", {100, 50, 800, 600}, {0, 0, 1366, 728}, 100, 50},
        {"off the right and bottom", {700, 300, 800, 600}, {0, 0, 1366, 728}, 566, 128},
        {"off the left and top", {-20, -5, 800, 600}, {0, 0, 1366, 728}, 0, 0},
        {"a second monitor to the right", {1800, 0, 800, 600}, {1366, 0, 1920, 1040}, 1800, 0},
        {"past that monitor's right edge", {3000, 0, 800, 600}, {1366, 0, 1920, 1040}, 2486, 0},
        {"larger than the area: its top-left in it", {300, 200, 1500, 900}, {0, 0, 1366, 728}, 0, 0},
        {"under a taskbar at the top", {0, 0, 800, 600}, {0, 40, 1366, 728}, 0, 40},
    };
    for (const Case &c : table) {
        CAPTURE(c.name);
        const Box kept = keptWithin(c.window, c.area);
        CHECK(kept.left == c.left);
        CHECK(kept.top == c.top);
        CHECK(kept.width == c.window.width);
        CHECK(kept.height == c.window.height);
    }
}
