#pragma once

#include "panel_names.h"
#include "quit_key.h"
#include "room.h"
#include "startup/window_fit.h"

#include <string_view>

namespace quarvelle {

// The lesson panel beside the window, in the window's layout pixels (placed
// and scaled with it): at the right a column as high as the keypad reaches,
// the legend at its top, the table of values under it (a column per graph),
// the panel's key and 「終了」 at the foot, level with 「グラフ」; below, a
// band as wide as the window, the legend at its left, the table beside it
// (a row per graph), the two keys one over the other under 「グラフ」. The
// layout does not depend on whether the panel is shown: hiding moves and
// resizes nothing.
// The column holds the table of a lesson's four graphs, the window on a
// 16:9 board a tenth smaller for it.
inline constexpr int panelColumnWidth = 210;
inline constexpr int panelBandHeight = 132;
inline constexpr double tablePointSize = 10;
inline constexpr int tableHeadWidth = 26; // the column of "x" or of the graphs' numbers
inline constexpr int tableCellWidth = 46; // holds "−81/8" in the table's type
inline constexpr int tableLineHeight = 20;

struct PanelLayout {
    QuitSide side;
    Box panel;
    Box key;     // 「式を隠す」 / 「式を表示」
    Box quitKey; // 「終了」 in full screen; the page has its 「全画面」 bar instead

    Box legend;
    int legendRoom; // lines, besides the count of those left out
    Box legendMore;

    bool graphsAsRows; // a row per graph (below), else a column per graph
    Box table;
    int tableRoom; // graphs
    Box tableMore;

    // The legend's line i from the top.
    Box legendLine(int i) const;
    // The table's cell of the shown graph `graph` (0 the oldest shown) at
    // tableXs[x]; graph −1 is the header of x, x −1 the graph's number, both
    // −1 the corner ("x").
    Box tableCell(int graph, int x) const;
};

PanelLayout panelLayout(QuitSide side);

// The window with the panel beside it on that side, in layout pixels: the
// block a room or a screen is filled with.
Extent lessonBlock(QuitSide side);

// The full screen with the panel and 「終了」 beside the window, by
// fullScreenInto's rule: the side that leaves the window larger, made a
// little smaller than without the panel where the margin is too thin.
struct FullScreenLesson {
    Placement window;
    PanelLayout panel;
};
FullScreenLesson fullScreenWithPanel(int width, int height);

// The page's room with the panel beside the window and the 「全画面」 bar
// beside both, by placeInRoom's rule; of the panel's two sides, the one
// that leaves the window larger. The panel is scaled with the window, except
// in a room too narrow for the window at its own size (a phone upright):
// there the column stands below the window at (nearly) its own size, which a
// band scaled with the window would not give its type, with the window as
// large as before. A box b of the panel lands in the room at
// (panelLeft + b.left × panelScale, panelTop + b.top × panelScale). A bar
// below is barDepth high (placeBlockInRoom).
struct RoomLesson {
    RoomPlacement window;
    PanelLayout panel;
    double panelScale, panelLeft, panelTop;
    bool columnBelow; // the column below the window
};
RoomLesson placeLessonInRoom(double width, double height, double devicePixelRatio, bool withBar,
                             double barDepth = barThickness);

// The page's printed sheet: the window at its own size, the band below it
// from the window's corner (the legend and the table under the plane), the
// block (lessonBlock below) scaled as one to fit the paper. The surface is
// printed at paperPixelRatio device pixels to the window's pixel: paper
// takes more dots than most screens.
inline constexpr QuitSide paperPanelSide = QuitSide::Below;
inline constexpr double paperPixelRatio = 3;

} // namespace quarvelle
