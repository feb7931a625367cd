#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarvelle {

// What the toolkit reads to choose a platform and the display it opens.
struct DisplayEnvironment {
    std::string qpaPlatform;     // QT_QPA_PLATFORM: "xcb", "offscreen", "wayland;xcb", …
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string sessionType;     // XDG_SESSION_TYPE
    std::string desktops;        // XDG_CURRENT_DESKTOP and XDG_SESSION_DESKTOP
    std::string defaultPlatform; // the toolkit's own choice where nothing is said: "xcb" on X11 desktops
};

DisplayEnvironment environmentOfThisProcess();

// The platform the toolkit tries first, as the toolkit picks it: the first of
// QT_QPA_PLATFORM, else Wayland in a Wayland session (except GNOME's), else
// its default. Empty where the platform is the system's own (Windows, macOS).
std::string firstPlatform(const DisplayEnvironment &env);

// The one line to say when the platform tried first needs a display named in
// the environment and none is; empty otherwise.
std::string missingDisplay(const DisplayEnvironment &env);

// How an X server answered a request to connect.
enum class XAnswer { accepted, nothingListening, refused, notADisplayName };

// The one line to say for that answer (reason: the server's own words on a
// refusal); empty when it accepted.
std::string xProblem(XAnswer answer, std::string_view display, std::string_view reason);

// The one line to say when the toolkit failed to start after all, made from
// what it said while trying.
std::string startFailure(const std::vector<std::string> &toolkitMessages, const DisplayEnvironment &env);

} // namespace quarvelle
