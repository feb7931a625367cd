#include "key_strokes.h"

namespace quarvelle::windows {

std::optional<KeyStroke> keyStrokeOf(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_KEYDOWN && message != WM_KEYUP)
        return std::nullopt;
    // Bit 24: an extended key, as the keypad's Enter is; bit 30: the key was
    // down already, so a key going down again is the keyboard's repeat.
    const bool extended = (lParam >> 24) & 1;
    const bool wasDown = (lParam >> 30) & 1;
    const KeyboardKey key = wParam == VK_SPACE ? KeyboardKey::Space
        : wParam == VK_RETURN                  ? (extended ? KeyboardKey::KeypadEnter : KeyboardKey::Enter)
                                               : KeyboardKey::Other;
    const KeyMotion motion = message == WM_KEYUP ? KeyMotion::Up : wasDown ? KeyMotion::Repeat : KeyMotion::Down;
    return KeyStroke{key, motion};
}

} // namespace quarvelle::windows
