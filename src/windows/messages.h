#pragma once

#include "startup/start_messages.h"

#include <string_view>

namespace quarvelle::windows {

enum class Stream { Output, Error };

// Says what is told where the user sees it: the English lines on the
// standard stream when it leads somewhere (a pipe, a file, a console), else
// in the console the program was started from, else the Japanese text in a
// message box, for someone who double-clicked and has no console.
void say(Stream stream, const Told &told);

// A line for a console only: on standard error or the console the program
// was started from, and nowhere when there is neither.
void sayOnConsole(std::string_view line);

} // namespace quarvelle::windows
