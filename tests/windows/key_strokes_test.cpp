// Key messages as Windows gives them, read in the core's words: the
// keyboard's repeat (bit 30 of a WM_KEYDOWN) is a repeat, which presses
// nothing; the keypad's Enter is the extended Enter (bit 24).
#include "key_strokes.h"

#include <doctest.h>

using namespace quarvelle;
using windows::KeyStroke;
using windows::keyStrokeOf;

namespace {

constexpr LPARAM once = 1;                            // a repeat count of 1
constexpr LPARAM extended = LPARAM(1) << 24;          // the keypad's Enter, of the two
constexpr LPARAM wasDown = LPARAM(1) << 30;           // held: the keyboard's repeat
constexpr LPARAM goingUp = wasDown | LPARAM(1) << 31; // as every WM_KEYUP has

} // namespace

TEST_CASE("key messages in the core's words")
{
    const struct {
        UINT message;
        WPARAM key;
        LPARAM flags;
        KeyStroke stroke;
    } cases[] = {
        {WM_KEYDOWN, VK_RETURN, once, {KeyboardKey::Enter, KeyMotion::Down}},
        {WM_KEYDOWN, VK_RETURN, once | wasDown, {KeyboardKey::Enter, KeyMotion::Repeat}},
        {WM_KEYUP, VK_RETURN, once | goingUp, {KeyboardKey::Enter, KeyMotion::Up}},
        {WM_KEYDOWN, VK_RETURN, once | extended, {KeyboardKey::KeypadEnter, KeyMotion::Down}},
        {WM_KEYDOWN, VK_RETURN, once | extended | wasDown, {KeyboardKey::KeypadEnter, KeyMotion::Repeat}},
        {WM_KEYUP, VK_RETURN, once | extended | goingUp, {KeyboardKey::KeypadEnter, KeyMotion::Up}},
        {WM_KEYDOWN, VK_SPACE, once, {KeyboardKey::Space, KeyMotion::Down}},
        {WM_KEYDOWN, VK_SPACE, once | wasDown, {KeyboardKey::Space, KeyMotion::Repeat}},
        {WM_KEYUP, VK_SPACE, once | goingUp, {KeyboardKey::Space, KeyMotion::Up}},
        {WM_KEYDOWN, VK_TAB, once, {KeyboardKey::Other, KeyMotion::Down}},
        {WM_KEYDOWN, VK_ESCAPE, once | wasDown, {KeyboardKey::Other, KeyMotion::Repeat}},
        {WM_KEYDOWN, VK_SEPARATOR, once, {KeyboardKey::Other, KeyMotion::Down}},
    };
    for (const auto &c : cases) {
        CAPTURE(c.message);
        CAPTURE(c.key);
        CAPTURE(c.flags);
        const std::optional<KeyStroke> stroke = keyStrokeOf(c.message, c.key, c.flags);
        REQUIRE(stroke);
        CHECK(*stroke == c.stroke);
    }
}

// A held Enter on a key: one press, however many repeats the keyboard sends.
TEST_CASE("a held Enter, as its messages come, presses once")
{
    int presses = 0;
    const auto count = [&](UINT message, LPARAM flags) {
        const std::optional<KeyStroke> stroke = keyStrokeOf(message, VK_RETURN, flags);
        REQUIRE(stroke);
        presses += keyboardOnFocusedKey(stroke->key, stroke->motion, false) == KeyEffect::Press;
    };
    count(WM_KEYDOWN, once);
    for (int i = 0; i < 25; ++i)
        count(WM_KEYDOWN, once | wasDown);
    count(WM_KEYUP, once | goingUp);
    CHECK(presses == 1);
}

// Alt with a key, characters and the rest are no key strokes of the window's.
TEST_CASE("other messages are none")
{
    for (const UINT message : {UINT(WM_SYSKEYDOWN), UINT(WM_SYSKEYUP), UINT(WM_CHAR), UINT(WM_LBUTTONDOWN)})
        CHECK_FALSE(keyStrokeOf(message, VK_RETURN, once));
}
