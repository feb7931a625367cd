/*
 * Works only from its three arguments; the caller remembers where Space went down.
 */
#include "keyboard.h"

namespace quarvelle {

KeyEffect keyboardOnFocusedKey(KeyboardKey key, KeyMotion motion, bool heldBySpace)
{
    if (key == KeyboardKey::Other)
        return KeyEffect::NotTaken;
    switch (motion) {
    case KeyMotion::Down:
        return key == KeyboardKey::Space ? KeyEffect::Hold : KeyEffect::Press;
    case KeyMotion::Up:
        // Space that went down elsewhere is still taken here, but presses nothing.
        return key == KeyboardKey::Space && heldBySpace ? KeyEffect::Press : KeyEffect::Nothing;
    case KeyMotion::Repeat:
        break;
    }
    return KeyEffect::Nothing;
}

} // namespace quarvelle
