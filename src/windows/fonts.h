#pragma once

#include <windows.h>

namespace quarvelle::windows {

// Fonts of the window at a type size in device pixels: the first installed
// face of the core's lists, else whatever Japanese Gothic face Windows maps
// to, never one without Japanese.
HFONT proportionalGothicFont(int pixels, bool bold = false);
HFONT fixedGothicFont(int pixels);

} // namespace quarvelle::windows
