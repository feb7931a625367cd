#pragma once

#include <windows.h>

// The yardstick: a bare Win32 window with the program's controls (fifteen
// push buttons, an orange panel, a yellow picture with the grid's lines) and
// nothing of the core, and the same 2001 segments of a curve drawn by bare GDI.
namespace bare {

HWND open(HINSTANCE instance);
// The curve y = 2x² as 2001 joined segments, pen 5, drawn into the picture
// and shown.
void drawCurve(HWND window);

} // namespace bare
