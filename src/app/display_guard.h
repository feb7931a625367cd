#pragma once

namespace quarvelle {

// The line said on standard error when there is no display to open on.
inline constexpr const char *noDisplayMessage =
    "quarvelle: no display to open the window on (DISPLAY is not set or names no reachable X server); "
    "start it from a desktop session, or under a virtual display with: xvfb-run quarvelle";

// True when the environment names some display (X11, Wayland or a Qt platform
// chosen by hand) that the toolkit may try to open.
bool environmentNamesDisplay();

// While the toolkit opens the display, its messages are held back; if it
// fails, the program says noDisplayMessage once and exits with status 1
// instead of aborting.
void guardDisplayOpening();
void displayOpened();

} // namespace quarvelle
