#pragma once

#include "display_check.h"

#include <string>

namespace quarvelle {

// Why the window could not open, found before the toolkit tries: the line to
// say, or empty. Asks the X server itself where the toolkit would.
std::string displayProblemBeforeStart(const DisplayEnvironment &env);

// While the toolkit opens the display, its messages are held back; if it
// fails, the program says in one line why, made from them, and exits with
// status 1 instead of aborting.
void guardDisplayOpening(const DisplayEnvironment &env);
void displayOpened();

} // namespace quarvelle
