#pragma once

namespace quarvelle {

// How the window is shown: at its own size times `scale`, or filling the
// screen (the scale then follows the screen).
struct WindowOptions {
    bool fullScreen = false;
    double scale = 1;

    bool operator==(const WindowOptions &) const = default;
};

} // namespace quarvelle
