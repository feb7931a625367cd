#pragma once

#include "app/startup/display_check.h"

#include <string>

namespace quarvelle {

// Why the window cannot open, as far as the environment alone tells: the line
// to say, or empty. Asks no one: a display that works is opened once, by the
// toolkit.
std::string displayProblemBeforeStart(const DisplayEnvironment &env);

// While the toolkit opens the display, its messages are held back, and so is
// standard error, where the X library writes a refusal's reason itself. If the
// toolkit fails, the program asks the X server why (where X11 was tried), says
// in one line why it could not start and exits with status 1 instead of
// aborting; once the display is open, everything held back is said after all.
void guardDisplayOpening(const DisplayEnvironment &env);
void displayOpened();

} // namespace quarvelle
