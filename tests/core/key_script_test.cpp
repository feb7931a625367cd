/*
 * Checks that keys and script letters map to each other in both directions, and that a whole
 * script parses into the right keys.
 */
#include "lesson/key_script.h"
#include "entry/key_table.h"

#include <doctest.h>

#include <set>

using namespace quarvelle;

TEST_CASE("every key has one letter of its own, read the same both ways")
{
    std::set<char> letters;
    for (const KeySpec &k : keypad) {
        CAPTURE(static_cast<int>(k.key));
        const char letter = scriptCharacterOf(k.key);
        // The second part of insert's result is false for a letter already in the set, so two keys
        // sharing a letter fail here.
        CHECK(letters.insert(letter).second);
        REQUIRE(keyForScriptCharacter(letter));
        CHECK(*keyForScriptCharacter(letter) == k.key);
    }
    CHECK(letters.size() == keyCount);
}

TEST_CASE("a digit's letter is the digit")
{
    for (int d = 1; d <= 9; ++d)
        CHECK(scriptCharacterOf(static_cast<Key>(d)) == '0' + d);
}

TEST_CASE("characters that are no key")
{
    for (char c : {'0', 'Y', 'G', '+', '=', '\0', '?', 'z'}) {
        CAPTURE(c);
        CHECK_FALSE(keyForScriptCharacter(c));
    }
    // One unknown character, here q, fails the whole parse: the keys before it are not returned.
    CHECK_FALSE(parseKeyScript("y2xq"));
    CHECK(parseKeyScript(" y 2\nx\r\ng ") == std::vector<Key>{Key::YEquals, Key::Digit2, Key::XSquared, Key::Graph});
    CHECK(parseKeyScript("")->empty());
}
