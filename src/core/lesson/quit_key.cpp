/*
 * Finds one scale and corner for the window together with a box beside it, by trying both sides
 * and keeping the larger scale. The quit key's two possible boxes are fixed at compile time from
 * the key it follows. fullScreenInto hands their outer extents to fullScreenBeside and returns the
 * box that matches the side chosen there.
 */
#include "quit_key.h"

#include "entry/key_table.h"

#include <algorithm>

namespace quarvelle {

namespace {

// Evaluated at compile time: were the key not on the keypad, reading through end() would stop the
// build.
constexpr KeySpec following =
    *std::find_if(keypad.begin(), keypad.end(), [](const KeySpec &k) { return k.key == quitFocusFollows; });

constexpr Box besideFollowing{clientWidth + keyGap, keyRowTop[following.row], keyWidth, keyHeight};
constexpr Box belowFollowing{keyColumnLeft[following.column], clientHeight + keyGap, keyWidth, keyHeight};

double scaleFor(int boxWidth, int boxHeight, int width, int height)
{
    return std::max(0.0, std::min(width / static_cast<double>(boxWidth), height / static_cast<double>(boxHeight)));
}

} // namespace

ScreenSide fullScreenBeside(int width, int height, int rightWidth, int belowHeight)
{
    const double atRight = scaleFor(rightWidth, clientHeight, width, height);
    const double atBottom = scaleFor(clientWidth, belowHeight, width, height);
    // Equal scales go to the right.
    const QuitSide side = atRight >= atBottom ? QuitSide::Right : QuitSide::Below;
    const double scale = std::max(atRight, atBottom);
    const Box client = Placement{scale}.client();
    const Box whole = Placement{scale}.place({0, 0, side == QuitSide::Right ? rightWidth : clientWidth,
                                              side == QuitSide::Right ? clientHeight : belowHeight});
    // A screen that reports no size at all still gets the window at its corner.
    int x = std::max(0, (width - client.width) / 2), y = std::max(0, (height - client.height) / 2);
    // Moves the centred corner back only as far as the whole needs: 1000 across, with a window of
    // 800 and a whole of 950, x drops from 100 to 50.
    if (side == QuitSide::Right)
        x = std::max(0, std::min(x, width - whole.width));
    else
        y = std::max(0, std::min(y, height - whole.height));
    return {{scale, x, y}, side};
}

FullScreenPlacement fullScreenInto(int width, int height)
{
    const ScreenSide placed = fullScreenBeside(width, height, besideFollowing.left + keyWidth + windowRightMargin,
                                               belowFollowing.top + keyHeight + windowBottomMargin);
    return {placed.window, placed.side, placed.side == QuitSide::Right ? besideFollowing : belowFollowing};
}

} // namespace quarvelle
