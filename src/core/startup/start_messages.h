#pragma once

#include <string>
#include <string_view>

namespace quarvelle {

// What the program tells before, or instead of, its window, in two forms:
// the English line a console shows, and the Japanese a message box shows to
// a teacher who started the program by a double click or a shortcut. The box
// has no console to point to, so it names what the teacher can see and
// change: the shortcut's 「リンク先」, the close button, Alt+F4.
struct Told {
    std::string console; // whole lines, each ending in a newline
    std::string box;

    bool operator==(const Told &) const = default;
};

// A mistake on the command line, told with what was typed ("--fullscreen").
enum class Mistake {
    UnknownOption,
    UnexpectedArgument,
    ScaleWithoutValue,
    ScaleOutOfRange,
    ValueNotTaken,
    FullScreenWithScale,
};

Told mistakeTold(Mistake mistake, std::string_view typed);

// The answer to --help and to --version.
Told helpTold();
Told versionTold(std::string_view version);

// No window could be made; the system's reason, in its own words (empty when
// it gave none).
Told cannotOpenTold(std::string_view systemReason);

inline constexpr std::string_view usage =
    "usage: quarvelle [--full-screen | --scale N]\n"
    "Draws the graphs of y = ax\u00b2 keyed on an on-screen keypad, for mathematics lessons.\n"
    "Close the window with its close box or Alt+F4 (in full screen, Alt+F4).\n"
    "\n"
    "  --full-screen  fill the screen, for a classroom board\n"
    "  --scale N      open the window N times its size (1 to 4, for example 1.5),\n"
    "                 or as large as the screen holds, if less\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

} // namespace quarvelle
