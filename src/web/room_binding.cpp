// The page's placing of its window in the browser's room, by the core's
// rule: a module of its own, small enough for the page to compile at once
// and place its first frame with, while the core proper loads after it.
// The page reads the placement back field by field.
#include "lesson/room.h"

namespace {

quarvelle::RoomPlacement placed{};

} // namespace

extern "C" {

__attribute__((export_name("place"))) void place(double width, double height, double devicePixelRatio, int withBar)
{
    placed = quarvelle::placeInRoom(width, height, devicePixelRatio, withBar != 0);
}

__attribute__((export_name("scale"))) double scale() { return placed.scale; }
__attribute__((export_name("left"))) double left() { return placed.left; }
__attribute__((export_name("top"))) double top() { return placed.top; }
__attribute__((export_name("barAtRight"))) int barAtRight() { return placed.bar == quarvelle::BarSide::Right; }

} // extern "C"
