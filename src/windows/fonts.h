#pragma once

#include <windows.h>

namespace quarvelle::windows {

// Fonts of the window at a type size in device pixels: the first installed
// family of the core's lists, else whatever Japanese Gothic typeface Windows
// maps to, never one without Japanese.
HFONT proportionalGothicFont(int pixels, bool bold = false);
HFONT fixedGothicFont(int pixels);

} // namespace quarvelle::windows
