#pragma once

namespace quarvelle {

// What the keyboard does to the focused key, on every face, for the keypad's
// keys, 「終了」 and any key beside the window alike, as a browser's button
// does. Enter and the keypad's Enter press it as they go down. Space holds it
// down as it goes down and presses it as it comes up, if the focus is still
// on the key it went down on. A key held down repeats by itself; the repeats
// press nothing, so a key held presses once. Every other key is the
// window's: Tab moves the focus, and so on.
enum class KeyboardKey { Space, Enter, KeypadEnter, Other };
enum class KeyMotion { Down, Repeat, Up };

enum class KeyEffect {
    NotTaken, // the window's key, left to it
    Nothing,  // taken, and the key neither pressed nor held
    Hold,     // shown held down until Space comes up
    Press,    // pressed now, and shown held no more
};

// `heldBySpace`: Space went down on the focused key and holds it still.
KeyEffect keyboardOnFocusedKey(KeyboardKey key, KeyMotion motion, bool heldBySpace);

} // namespace quarvelle
