#pragma once

#include "lesson/layout.h"
#include "lesson/lesson.h"
#include "lesson/room.h"

#include <string>

namespace quarvelle {

// Where the lesson panel is shown, for lessonPanelJson.
struct PanelView {
    enum class Where { Window, FullScreen, Room, Paper } where = Where::Window;
    double width = clientWidth, height = clientHeight; // the screen or the room; not the paper's
    double devicePixelRatio = 1;
    bool withBar = true;            // the room's 「全画面」 bar beside the window
    double barDepth = barThickness; // the bar's height where it stands below
};

// Everything the lesson panel shows and says after the lesson's keys, as
// JSON, for the faces' tests to compare with what each face shows and
// gives screen readers: the key's captions and names and the Tab order
// beside the window; the legend (number, mark, colour, formula's parts,
// one line and spoken); the table of values (every graph's row, exact and
// as written and heard); the axis numbers; and where the view puts it all:
// the window's placement, the panel's boxes (in the room or on paper, with
// the panel's own scale and corner), how many lines of the legend
// and graphs of the table it shows and the count of the rest, and the
// graphs' numbers on the plane in the surface's device pixels.
std::string lessonPanelJson(const Lesson &lesson, const PanelView &view);

} // namespace quarvelle
