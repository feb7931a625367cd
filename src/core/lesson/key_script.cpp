/*
 * Maps script characters to keys and back, the two switches mirroring each other so that a key's
 * character parses to the same key.
 */
#include "key_script.h"

namespace quarvelle {

std::optional<Key> keyForScriptCharacter(char c)
{
    switch (c) {
    case 'y': return Key::YEquals;
    case '-': return Key::Minus;
    case '/': return Key::Fraction;
    case 'x': return Key::XSquared;
    case 'c': return Key::Clear;
    case 'g': return Key::Graph;
    default:
        // Digit keys are numbered by their digit, so '4' - '0' gives Key::Digit4; '0' is no key.
        if (c >= '1' && c <= '9')
            return static_cast<Key>(c - '0');
        return std::nullopt;
    }
}

std::optional<std::vector<Key>> parseKeyScript(std::string_view script)
{
    std::vector<Key> keys;
    for (char c : script) {
        if (c == ' ' || c == '\n' || c == '\r')
            continue;
        const std::optional<Key> key = keyForScriptCharacter(c);
        // One unknown character rejects the whole script, whereas an empty script yields an empty
        // list.
        if (!key)
            return std::nullopt;
        keys.push_back(*key);
    }
    return keys;
}

char scriptCharacterOf(Key key)
{
    switch (key) {
    case Key::YEquals: return 'y';
    case Key::Minus: return '-';
    case Key::Fraction: return '/';
    case Key::XSquared: return 'x';
    case Key::Clear: return 'c';
    case Key::Graph: return 'g';
    default: return static_cast<char>('0' + digitOf(key));
    }
}

} // namespace quarvelle
