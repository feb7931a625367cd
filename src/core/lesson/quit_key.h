#pragma once

#include "entry/keys.h"
#include "placement.h"

#include <string_view>

namespace quarvelle {

// In full screen the window has no close box: one more key, 「終了」, ends
// the program, in the margin the window leaves on the screen: beyond the
// window's right edge level with 「グラフ」, or below it under 「グラフ」, clear
// of the window by the gap between two keys, as large as the keys. Tab
// reaches it after 「グラフ」.
inline constexpr std::string_view quitCaption = "終了";
inline constexpr std::string_view quitAccessibleName = "終了する";
inline constexpr double quitPointSize = 18;
inline constexpr Key quitFocusFollows = Key::Graph;

// The gap between two keys, kept between the window and what stands beside it.
inline constexpr int keyGap = keyColumnLeft[1] - keyColumnLeft[0] - keyWidth;
// The window's own margins beyond its last column and its last row of keys,
// kept beyond what stands beside it as well.
inline constexpr int windowRightMargin = clientWidth - (keyColumnLeft.back() + keyWidth);
inline constexpr int windowBottomMargin = clientHeight - (keyRowTop.back() + keyHeight);

enum class QuitSide { Right, Below };

// The window's placement on a full screen of width × height with the quit
// key beside it, and the key's box in layout pixels (placed by the same
// placement). The window is centred, unless that leaves the key too little
// room, then moved as far as it needs; only where moving is not enough is it
// made smaller. Of the two sides, the one that leaves the window larger.
struct FullScreenPlacement {
    Placement window;
    QuitSide side;
    Box quitKey;
};
FullScreenPlacement fullScreenInto(int width, int height);

// The same rule for whatever stands beside the window: at the right, the
// window and it together `rightWidth` layout pixels wide (the window's
// height); below, `belowHeight` high (its width).
struct ScreenSide {
    Placement window;
    QuitSide side;
};
ScreenSide fullScreenBeside(int width, int height, int rightWidth, int belowHeight);

} // namespace quarvelle
