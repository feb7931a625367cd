#pragma once

#include "entry/keyboard.h"

#include <windows.h>

#include <optional>

namespace quarvelle::windows {

// A key message in the core's words: which key, and whether it went down,
// repeats or came up.
struct KeyStroke {
    KeyboardKey key;
    KeyMotion motion;

    bool operator==(const KeyStroke &) const = default;
};

// None for any message but a key's going down or up. With Alt held a key
// comes as WM_SYSKEYDOWN, the system's (its menu, Alt+F4), and is none.
std::optional<KeyStroke> keyStrokeOf(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace quarvelle::windows
