/*
 * Works out which platform the toolkit will try first and words the one-line message for a window
 * that cannot open. environmentOfThisProcess gathers the variables once; firstPlatform,
 * missingDisplay and startFailure then work on that record alone, so they can be run on made-up
 * environments. missingDisplay and xProblem return an empty string when they have nothing to
 * report, whereas startFailure, meant for a failure that has already happened, always returns a
 * line.
 */
#include "app/startup/display_check.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace quarvelle {

namespace {

// An unset variable and an empty one both come back empty. The null check is needed because a
// std::string must not be built from a null pointer.
std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

const std::string program = "quarvelle: ";
// Begins with a semicolon because it is appended to a finished clause.
const std::string virtualDisplayHint =
    "; start it from a desktop session, or under a virtual display with: xvfb-run quarvelle";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string lowered(std::string text)
{
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The toolkit's list "Available platform plugins are: a, b, c." in order.
std::string availablePlatforms(const std::vector<std::string> &messages)
{
    const std::string_view marker = "Available platform plugins are: ";
    for (const std::string &message : messages) {
        const auto at = message.find(marker);
        if (at == std::string::npos)
            continue;
        std::string list = message.substr(at + marker.size());
        // The list ends at the full stop or line break; without either, the rest of the message is
        // taken.
        list = list.substr(0, list.find_first_of(".\n"));
        std::vector<std::string> names;
        std::istringstream items(list);
        for (std::string name; std::getline(items, name, ',');) {
            // Drops the space after each comma. A name of nothing but spaces is erased whole and
            // then skipped.
            name.erase(0, name.find_first_not_of(' '));
            if (!name.empty())
                names.push_back(name);
        }
        // Sorted so that the line does not depend on the order in which plugins were found: "xcb,
        // offscreen, minimal" becomes "minimal, offscreen, xcb".
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const std::string &name : names)
            joined += (joined.empty() ? "" : ", ") + name;
        return joined;
    }
    return {};
}

} // namespace

DisplayEnvironment environmentOfThisProcess()
{
    // The values are given by position, so they must keep the order of the members of
    // DisplayEnvironment. The two desktop variables are joined because firstPlatform searches them
    // together.
    DisplayEnvironment env{variable("QT_QPA_PLATFORM"),
                           variable("DISPLAY"),
                           variable("WAYLAND_DISPLAY"),
                           variable("XDG_SESSION_TYPE"),
                           variable("XDG_CURRENT_DESKTOP") + ":" + variable("XDG_SESSION_DESKTOP"),
                           ""};
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    // Elsewhere the default stays empty, and missingDisplay then reports nothing unless
    // QT_QPA_PLATFORM names xcb.
    env.defaultPlatform = "xcb";
#endif
    return env;
}

std::string firstPlatform(const DisplayEnvironment &env)
{
    if (!env.qpaPlatform.empty()) {
        // The variable may list several platforms with options: "xcb:a=b;wayland" is cut at the
        // semicolon, then at the colon, leaving "xcb".
        const std::string first = env.qpaPlatform.substr(0, env.qpaPlatform.find(';'));
        return first.substr(0, first.find(':'));
    }
    if (env.defaultPlatform.empty())
        return {};
    // Desktops are compared in lower case, so "ubuntu:GNOME" counts as GNOME and a Wayland session
    // there falls through to the default platform.
    if (env.sessionType == "wayland" && lowered(env.desktops).find("gnome") == std::string::npos)
        return "wayland";
    if (env.sessionType == "x11")
        return "xcb";
    return env.defaultPlatform;
}

// An empty result means only that a missing DISPLAY is not the obstacle; whether a server answers
// there is a separate question.
std::string missingDisplay(const DisplayEnvironment &env)
{
    const std::string platform = firstPlatform(env);
    if (platform != "xcb" || !env.display.empty())
        return {};
    // Outside a Wayland session the toolkit opens X11 even where a Wayland
    // display is named; it opens that one when asked by hand.
    if (env.qpaPlatform.empty() && !env.waylandDisplay.empty())
        return program + "no display to open the window on: DISPLAY is not set (for the Wayland display "
            + env.waylandDisplay + ", start it with QT_QPA_PLATFORM=wayland)";
    return program + "no display to open the window on: DISPLAY is not set" + virtualDisplayHint;
}

// The reason is used for a refusal alone; the other answers ignore it.
std::string xProblem(XAnswer answer, std::string_view display, std::string_view reason)
{
    const std::string named = "DISPLAY=" + std::string(display);
    switch (answer) {
    case XAnswer::accepted:
        return {};
    case XAnswer::nothingListening:
        return program + "no display to open the window on: no X server is listening at " + named + virtualDisplayHint;
    case XAnswer::refused:
        return program + "the X server at " + named + " refused the connection ("
            + std::string(reason.empty() ? "no reason given" : reason)
            + "): this user has no authority for that display (see XAUTHORITY), as when started with sudo";
    case XAnswer::notADisplayName:
        return program + named + " is not an X display name (such as :0 or host:0)";
    }
    return {};
}

std::string startFailure(const std::vector<std::string> &toolkitMessages, const DisplayEnvironment &env)
{
    const std::string platform = firstPlatform(env);
    const std::string notFound = "Could not find the Qt platform plugin \"";
    // All messages are searched for the missing plugin before the first one is quoted, as it names
    // the cause most exactly and need not come first.
    for (const std::string &message : toolkitMessages) {
        if (!startsWith(message, notFound))
            continue;
        // Takes what stands between the quotes: from a message beginning with the marker and going
        // on with foo" in "", the name is foo.
        const std::string name = message.substr(notFound.size(), message.find('"', notFound.size()) - notFound.size());
        const std::string available = availablePlatforms(toolkitMessages);
        return program + "no such platform \"" + name + "\" (QT_QPA_PLATFORM)"
            + (available.empty() ? "" : "; the platforms here: " + available);
    }
    // Something else stopped the platform: its first words say what.
    std::string cause = toolkitMessages.empty() ? "no reason given" : toolkitMessages.front();
    // Cut at the first line break to keep the report to one line.
    cause = cause.substr(0, cause.find('\n'));
    return program + "could not start on the platform \"" + (platform.empty() ? "default" : platform) + "\": " + cause;
}

} // namespace quarvelle
