#pragma once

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
    std::string error; // one line, for Fail

    bool operator==(const CommandLine &) const = default;
};

// The arguments after the program's name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

inline constexpr double smallestScale = 1, largestScale = 4;

inline constexpr std::string_view usage =
    "usage: quarvelle [--full-screen | --scale N]\n"
    "Draws the graphs of y = ax\u00b2 keyed on an on-screen keypad, for mathematics lessons.\n"
    "\n"
    "  --full-screen  fill the screen, for a classroom board; close with the\n"
    "                 window manager's close (Alt+F4)\n"
    "  --scale N      open the window N times its size (1 to 4, for example 1.5)\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

} // namespace quarvelle
