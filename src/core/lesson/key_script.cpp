/*
 * Converts between script text and keys by linear search of the one table scriptLetters, so both
 * directions read the same pairs.
 */
#include "key_script.h"

#include <algorithm>

namespace quarvelle {

std::optional<Key> keyForScriptCharacter(char c)
{
    const auto found =
        std::find_if(scriptLetters.begin(), scriptLetters.end(), [c](const ScriptLetter &s) { return s.letter == c; });
    if (found == scriptLetters.end())
        return std::nullopt;
    return found->key;
}

std::optional<std::vector<Key>> parseKeyScript(std::string_view script)
{
    std::vector<Key> keys;
    for (char c : script) {
        // Only these three characters are skipped; a tab counts as unknown.
        if (c == ' ' || c == '\n' || c == '\r')
            continue;
        const std::optional<Key> key = keyForScriptCharacter(c);
        // One unknown character rejects the whole script, while an empty or blank one gives an
        // empty list.
        if (!key)
            return std::nullopt;
        keys.push_back(*key);
    }
    return keys;
}

char scriptCharacterOf(Key key)
{
    // Every key stands in the table (the core's key-script test holds it).
    const auto found =
        std::find_if(scriptLetters.begin(), scriptLetters.end(), [key](const ScriptLetter &s) { return s.key == key; });
    return found == scriptLetters.end() ? '?' : found->letter;
}

} // namespace quarvelle
