#pragma once

#include "placement.h"

#include <array>

namespace quarvelle {

// The mark round the part that holds the focus, shown from the moment the
// keyboard moves or uses the focus until a pointer (mouse, pen, finger)
// presses again: a pointer user sees the window as it always was. A black
// ring in the window's green, clear of the part by one layout pixel and two
// layout pixels wide, so that it grows with the window and covers nothing of
// the part; black stands out from the green and from any light key.
inline constexpr Rgb focusMarkColour = black;
inline constexpr int focusMarkGap = 1;
inline constexpr int focusMarkWidth = 2;
// The light grey a system key is filled with, which every face keeps
// (Windows' and Wine's button colour, Qt's Fusion, Chromium's button): the
// ring must stand out from it as from the green.
inline constexpr Rgb systemKeyGrey{240, 240, 240};
// However small the window, the ring is at least this many of its pixels wide.
inline constexpr int focusMarkNarrowest = 2;

// The ring is what lies inside `outer` and outside `inner`.
struct FocusMark {
    Box outer, inner;
    // The ring as four boxes that do not overlap (above, below, left and
    // right of the inner box), for faces that fill boxes.
    std::array<Box, 4> bands() const;
};

// The mark round a part whose layout box is `part`, where `placement` puts it.
FocusMark focusMark(const Placement &placement, Box part);

// How bright a colour looks, and how far apart two look, as WCAG measures them.
double relativeLuminance(Rgb colour);
double contrastRatio(Rgb a, Rgb b);

} // namespace quarvelle
