// The page's placing of its window in the browser's room, by the core's
// rule: a module of its own, small enough for the page to compile at once
// and place its first frame with, while the core proper loads after it.
// The page reads the placement back field by field.
#include "lesson/lesson_panel.h"
#include "lesson/room.h"

#include <algorithm>

namespace {

quarvelle::RoomPlacement placed{};
double panelScaled = 0, panelAtLeft = 0, panelAtTop = 0, bottomEdge = 0;

} // namespace

extern "C" {

// barDepth: the bar's height where it stands below (what it holds may need
// more than its usual thickness).
__attribute__((export_name("place"))) void place(double width, double height, double devicePixelRatio, int withBar,
                                                 double barDepth)
{
    // The lesson panel stands beside the window, the bar (when shown) beside both.
    const quarvelle::RoomLesson lesson =
        quarvelle::placeLessonInRoom(width, height, devicePixelRatio, withBar != 0, barDepth);
    placed = lesson.window;
    panelScaled = lesson.panelScale;
    panelAtLeft = lesson.panelLeft;
    panelAtTop = lesson.panelTop;
    const quarvelle::Box &panel = lesson.panel.panel;
    bottomEdge = std::max(placed.top + quarvelle::clientHeight * placed.scale,
                          panelAtTop + (panel.top + panel.height) * panelScaled);
}

__attribute__((export_name("scale"))) double scale() { return placed.scale; }
__attribute__((export_name("left"))) double left() { return placed.left; }
__attribute__((export_name("top"))) double top() { return placed.top; }
__attribute__((export_name("barAtRight"))) int barAtRight() { return placed.bar == quarvelle::BarSide::Right; }

// The panel's scale (0 for none) and its corner in the room.
__attribute__((export_name("panelScale"))) double panelScale() { return panelScaled; }
__attribute__((export_name("panelLeft"))) double panelLeft() { return panelAtLeft; }
__attribute__((export_name("panelTop"))) double panelTop() { return panelAtTop; }
// The lowest edge of the window and the panel, which a bar below keeps clear of.
__attribute__((export_name("bottom"))) double bottom() { return bottomEdge; }

} // extern "C"
