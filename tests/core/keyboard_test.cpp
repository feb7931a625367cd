// What the keyboard presses, as every face takes it from the core.
#include "entry/keyboard.h"

#include <doctest.h>

#include <optional>
#include <string>
#include <vector>

using namespace quarvelle;

namespace {

// A face's part of it: two keys side by side, the focus on one, each stroke
// put to the core and its effect carried out. Tab moves the focus, which
// lets go of a key Space holds.
struct Keys {
    int focused = 0;
    // Index of the key Space holds, empty when there is none. An empty optional equals no index,
    // so the comparison in stroke() then gives false.
    std::optional<int> held;
    // The focus at each press, in order: it shows which key was pressed and, by its length, how
    // often.
    std::vector<int> pressed;
    int passedOn = 0;

    void stroke(KeyboardKey key, KeyMotion motion)
    {
        // The core is told only whether the focused key is the held one. It keeps no state between
        // these calls, so the hold has to be remembered here.
        switch (keyboardOnFocusedKey(key, motion, held == focused)) {
        case KeyEffect::NotTaken:
            ++passedOn;
            break;
        case KeyEffect::Nothing:
            break;
        case KeyEffect::Hold:
            held = focused;
            break;
        case KeyEffect::Press:
            // A press ends the hold. When Enter goes down while Space holds key 0, held becomes
            // empty, so Space coming up later finds nothing to press and pressed stays {0}.
            held.reset();
            pressed.push_back(focused);
            break;
        }
    }
    void tab()
    {
        focused = 1 - focused;
        // Without this reset, Space down on key 0, two Tabs and Space up would press key 0, since
        // the focus is back where the hold began.
        held.reset();
    }
};

struct Step {
    enum { Down, Repeats, Up, Tab } what;
    // A Tab step leaves this at its default, as tab() takes no key.
    KeyboardKey key = KeyboardKey::Other;
};

} // namespace

TEST_CASE("the keyboard presses the focused key once, however long a key is held")
{
    using K = KeyboardKey;
    const struct {
        const char *name;
        std::vector<Step> steps;
        std::vector<int> pressed; // by focus, in order
    } cases[] = {
        {"Enter", {{Step::Down, K::Enter}, {Step::Up, K::Enter}}, {0}},
        {"keypad Enter", {{Step::Down, K::KeypadEnter}, {Step::Up, K::KeypadEnter}}, {0}},
        {"Space", {{Step::Down, K::Space}, {Step::Up, K::Space}}, {0}},
        {"Enter held", {{Step::Down, K::Enter}, {Step::Repeats, K::Enter}, {Step::Up, K::Enter}}, {0}},
        {"keypad Enter held",
         {{Step::Down, K::KeypadEnter}, {Step::Repeats, K::KeypadEnter}, {Step::Up, K::KeypadEnter}},
         {0}},
        {"Space held", {{Step::Down, K::Space}, {Step::Repeats, K::Space}, {Step::Up, K::Space}}, {0}},
        {"Enter held over a Tab: the key it went down on",
         {{Step::Down, K::Enter},
          {Step::Repeats, K::Enter},
          {Step::Tab},
          {Step::Repeats, K::Enter},
          {Step::Up, K::Enter}},
         {0}},
        {"Space held over a Tab: neither key", {{Step::Down, K::Space}, {Step::Tab}, {Step::Up, K::Space}}, {}},
        {"Space let go of elsewhere, then come back: neither",
         {{Step::Down, K::Space}, {Step::Tab}, {Step::Tab}, {Step::Up, K::Space}},
         {}},
        {"Space coming up that went down elsewhere", {{Step::Up, K::Space}}, {}},
        {"Enter while Space holds the key: pressed once",
         {{Step::Down, K::Space}, {Step::Down, K::Enter}, {Step::Up, K::Enter}, {Step::Up, K::Space}},
         {0}},
        {"Enter on one key, then Space on the next",
         {{Step::Down, K::Enter}, {Step::Up, K::Enter}, {Step::Tab}, {Step::Down, K::Space}, {Step::Up, K::Space}},
         {0, 1}},
    };
    for (const auto &c : cases) {
        CAPTURE(std::string(c.name));
        Keys keys;
        for (const Step &step : c.steps) {
            switch (step.what) {
            case Step::Down:
                keys.stroke(step.key, KeyMotion::Down);
                break;
            case Step::Repeats:
                // Thirty repeats stand for a long hold. If a repeat pressed the key, pressed would
                // hold more than one entry for it.
                for (int i = 0; i < 30; ++i)
                    keys.stroke(step.key, KeyMotion::Repeat);
                break;
            case Step::Up:
                keys.stroke(step.key, KeyMotion::Up);
                break;
            case Step::Tab:
                keys.tab();
                break;
            }
        }
        CHECK(keys.pressed == c.pressed);
        // Enter and Space count as taken even when they do nothing: Nothing keeps the stroke from
        // the window, NotTaken passes it on.
        CHECK(keys.passedOn == 0);
        // No hold may outlast its case, or a later Space coming up would press a key.
        CHECK_FALSE(keys.held);
    }
}

// Enter presses as it goes down, as a browser's button does; Space only as
// it comes up, shown held meanwhile.
TEST_CASE("when each key presses")
{
    for (const KeyboardKey enter : {KeyboardKey::Enter, KeyboardKey::KeypadEnter}) {
        CHECK(keyboardOnFocusedKey(enter, KeyMotion::Down, false) == KeyEffect::Press);
        CHECK(keyboardOnFocusedKey(enter, KeyMotion::Up, false) == KeyEffect::Nothing);
        // Enter coming up must not end a hold that Space began, as when Enter goes down, then
        // Space, and Enter is let go first.
        CHECK(keyboardOnFocusedKey(enter, KeyMotion::Up, true) == KeyEffect::Nothing);
    }
    CHECK(keyboardOnFocusedKey(KeyboardKey::Space, KeyMotion::Down, false) == KeyEffect::Hold);
    CHECK(keyboardOnFocusedKey(KeyboardKey::Space, KeyMotion::Up, true) == KeyEffect::Press);
}

TEST_CASE("every other key is the window's, whatever it does")
{
    // All six pairs of motion and hold are tried, so a key held by Space makes no difference to
    // the other keys.
    for (const KeyMotion motion : {KeyMotion::Down, KeyMotion::Repeat, KeyMotion::Up})
        for (const bool held : {false, true})
            CHECK(keyboardOnFocusedKey(KeyboardKey::Other, motion, held) == KeyEffect::NotTaken);
}
