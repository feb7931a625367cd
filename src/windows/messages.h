#pragma once

#include <string_view>

namespace quarvelle::windows {

enum class Stream { Output, Error };

// Says text where the user sees it: on the standard stream when it leads
// somewhere (a pipe, a file, a console), else in the console the program was
// started from, else in a message box.
void say(Stream stream, std::string_view utf8);

} // namespace quarvelle::windows
