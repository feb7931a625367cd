#pragma once

#include "start_messages.h"
#include "window_options.h"

#include <span>
#include <string>
#include <string_view>

namespace quarvelle {

// What the command line asks for. Read before any window system is asked, so
// that a mistake is reported without a display.
struct CommandLine {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    WindowOptions window;
    Told error; // for Fail

    bool operator==(const CommandLine &) const = default;
};

// The arguments after the program's name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

inline constexpr double smallestScale = 1, largestScale = 4;

} // namespace quarvelle
