#pragma once

#include "startup/window_fit.h"

class QWidget;

namespace quarvelle {

// The scale the window's screen holds, as the core decides it from what the
// toolkit knows now: the screen's work area and the frame around the window
// (none before the window system has framed it).
WindowFit fitOnItsScreen(const QWidget &window, double asked);

// Moves the window, frame and all, into its screen's work area where it
// lies partly outside.
void keepOnItsScreen(QWidget &window);

} // namespace quarvelle
