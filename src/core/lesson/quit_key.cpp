#include "quit_key.h"

#include "entry/key_table.h"

#include <algorithm>

namespace quarvelle {

namespace {

constexpr KeySpec following = *std::find_if(keypad.begin(), keypad.end(),
                                            [](const KeySpec &k) { return k.key == quitFocusFollows; });
// Clear of the window by the gap between two keys.
constexpr int keyGap = keyColumnLeft[1] - keyColumnLeft[0] - keyWidth;
// The window's own margins beyond its last column and its last row of keys,
// kept beyond the quit key as well.
constexpr int rightMargin = clientWidth - (keyColumnLeft.back() + keyWidth);
constexpr int bottomMargin = clientHeight - (keyRowTop.back() + keyHeight);

struct Side {
    QuitSide side;
    Box key;
    int width, height; // of the window and the key together
};

constexpr Box besideFollowing{clientWidth + keyGap, keyRowTop[following.row], keyWidth, keyHeight};
constexpr Box belowFollowing{keyColumnLeft[following.column], clientHeight + keyGap, keyWidth, keyHeight};
constexpr Side right{QuitSide::Right, besideFollowing,
                     besideFollowing.left + keyWidth + rightMargin, clientHeight};
constexpr Side below{QuitSide::Below, belowFollowing, clientWidth,
                     belowFollowing.top + keyHeight + bottomMargin};

double scaleFor(const Side &side, int width, int height)
{
    return std::max(0.0, std::min(width / static_cast<double>(side.width), height / static_cast<double>(side.height)));
}

} // namespace

FullScreenPlacement fullScreenInto(int width, int height)
{
    const double atRight = scaleFor(right, width, height), atBottom = scaleFor(below, width, height);
    const Side &side = atRight >= atBottom ? right : below;
    const double scale = std::max(atRight, atBottom);
    const Box client = Placement{scale}.client();
    const Box whole = Placement{scale}.place({0, 0, side.width, side.height});
    int x = (width - client.width) / 2, y = (height - client.height) / 2;
    if (side.side == QuitSide::Right)
        x = std::max(0, std::min(x, width - whole.width));
    else
        y = std::max(0, std::min(y, height - whole.height));
    return {{scale, x, y}, side.side, side.key};
}

} // namespace quarvelle
