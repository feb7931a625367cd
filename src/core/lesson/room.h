#pragma once

namespace quarvelle {

// The page's window in the room a browser gives it, with the bar beside it
// that holds the full-screen control (and the note that no offline copy can
// be made), in CSS pixels. The bar is as thick as a control a finger hits.
inline constexpr int roomMargin = 8; // kept clear all round the room
inline constexpr int barThickness = 56;
inline constexpr int barGap = 8; // between the window and the bar, and between the bar's parts

enum class BarSide { Right, Bottom };

struct RoomPlacement {
    double scale;
    double left, top; // the window's corner in the room
    BarSide bar;
};

// The window fills the room less the margin, scaled up as well as down,
// keeping its shape, centred; the bar stands at the right, or below where
// that leaves the window larger. The scale is trimmed so that the surface
// covers whole device pixels, and the corner moved so that the surface
// starts on one: the core's picture at that ratio lands pixel for pixel.
// Without the bar, the window has the room alone.
RoomPlacement placeInRoom(double width, double height, double devicePixelRatio, bool withBar);

// The same rule for the window with something beside it: the window's
// corner where a block of blockWidth × blockHeight layout pixels, the
// window at its top left, fills the room less the margin and the bar. A bar
// below is barDepth high: more than its usual thickness where what it holds
// (a long note, in a large type) needs it.
RoomPlacement placeBlockInRoom(double width, double height, double devicePixelRatio, bool withBar, int blockWidth,
                               int blockHeight, double barDepth = barThickness);

} // namespace quarvelle
