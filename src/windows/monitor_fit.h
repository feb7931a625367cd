#pragma once

#include "startup/window_fit.h"

#include <windows.h>

namespace quarvelle::windows {

// The scale the window's monitor holds for it, as the core decides it from
// the monitor's work area and the window's frame at its DPI; as asked when
// the monitor cannot be read.
WindowFit fitOnItsMonitor(HWND window, double asked);

// Moves the window, frame and all, into its monitor's work area where it
// lies partly outside.
void keepOnItsMonitor(HWND window);

} // namespace quarvelle::windows
