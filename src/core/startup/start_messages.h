#pragma once

#include <string>
#include <string_view>

namespace quarvelle {

// What the program tells before, or instead of, its window, in two forms:
// the English line a console shows, and the Japanese a message box shows to
// a teacher who started the program by a double click or a shortcut. The box
// has no console to point to, so it names what the teacher can see and
// change: the shortcut's 「リンク先」, the close button, full screen's
// 「終了」, Alt+F4.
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

// The answer to --help (how to start the program and how to close its
// window, the manual page's text too) and to --version.
Told helpTold();
Told versionTold(std::string_view version);

// No window could be made; the system's reason, in its own words (empty when
// it gave none).
Told cannotOpenTold(std::string_view systemReason);

} // namespace quarvelle
