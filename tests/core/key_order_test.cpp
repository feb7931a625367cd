// The orders and the touch decision every face takes from the core.
#include "entry/key_order.h"
#include "entry/fingers.h"

#include <doctest.h>

#include <set>

using namespace quarvelle;
using K = Key;

TEST_CASE("Tab reaches the keys by their number")
{
    // Too many keys here would not compile, but too few would: the rest become Key's zero value,
    // so a new key has to be added by hand.
    const std::array<Key, keyCount> expected{K::Digit1, K::Digit2,   K::Digit3, K::Digit4,   K::Digit5,
                                             K::Digit6, K::Digit7,   K::Digit8, K::Digit9,   K::YEquals,
                                             K::Minus,  K::Fraction, K::Clear,  K::XSquared, K::Graph};
    CHECK(keyFocusOrder == expected);
}

TEST_CASE("a screen reader lists the keys row by row, as drawn")
{
    // Rows of three, top to bottom: minus, fraction and clear, then 7 8 9, 4 5 6, 1 2 3, and y=, x
    // squared and graph last.
    const std::array<Key, keyCount> expected{K::Minus,  K::Fraction, K::Clear,   K::Digit7,   K::Digit8,
                                             K::Digit9, K::Digit4,   K::Digit5,  K::Digit6,   K::Digit1,
                                             K::Digit2, K::Digit3,   K::YEquals, K::XSquared, K::Graph};
    CHECK(keyReadingOrder == expected);
    // Every key once, in either order.
    for (const auto &order : {keyFocusOrder, keyReadingOrder})
        CHECK(std::set<Key>(order.begin(), order.end()).size() == std::size_t(keyCount));
}

TEST_CASE("what fingers on the keys press")
{
    // One step of a touch: finger, what happens (d down, u up, c cancel), the key under it.
    struct Step {
        int finger;
        char what;
        // Empty when the finger is beside the keys; for a lift it is the key under the finger
        // then, not the one it went down on.
        std::optional<Key> under;
    };
    struct Row {
        const char *name;
        std::vector<Step> steps;
        // In the order the fingers lift, as a press comes from up and not from down.
        std::vector<Key> pressed;
    };
    const Row rows[] = {
        {"a tap", {{0, 'd', K::Digit4}, {0, 'u', K::Digit4}}, {K::Digit4}},
        {"slid off onto another key", {{0, 'd', K::Digit4}, {0, 'u', K::Digit5}}, {}},
        {"slid off beside the keys", {{0, 'd', K::Digit4}, {0, 'u', std::nullopt}}, {}},
        {"down beside the keys, up on one", {{0, 'd', std::nullopt}, {0, 'u', K::Digit4}}, {}},
        {"two fingers on two keys press both, in the order they lift",
         {{0, 'd', K::YEquals}, {1, 'd', K::Digit2}, {1, 'u', K::Digit2}, {0, 'u', K::YEquals}},
         {K::Digit2, K::YEquals}},
        {"two fingers on one key press it twice",
         {{0, 'd', K::Graph}, {1, 'd', K::Graph}, {0, 'u', K::Graph}, {1, 'u', K::Graph}},
         {K::Graph, K::Graph}},
        {"a second finger sliding off leaves the first's press",
         {{0, 'd', K::Digit7}, {1, 'd', K::Digit8}, {1, 'u', K::Digit9}, {0, 'u', K::Digit7}},
         {K::Digit7}},
        {"taken back by the system", {{0, 'd', K::Digit4}, {0, 'c', K::Digit4}, {0, 'u', K::Digit4}}, {}},
        {"a lift never seen down", {{3, 'u', K::Digit4}}, {}},
        {"a finger's id used again",
         {{0, 'd', K::Digit1}, {0, 'u', K::Digit1}, {0, 'd', K::Digit2}, {0, 'u', K::Digit2}},
         {K::Digit1, K::Digit2}},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        // Fresh for each row, or a finger still held at the end of one would carry into the next.
        Fingers fingers;
        std::vector<Key> pressed;
        for (const Step &step : row.steps) {
            if (step.what == 'd') {
                fingers.down(step.finger, step.under);
                // Holds beside the keys too, where both sides are empty.
                CHECK(fingers.heldBy(step.finger) == step.under);
            } else if (step.what == 'c') {
                fingers.cancel(step.finger);
                CHECK_FALSE(fingers.heldBy(step.finger));
            } else if (const auto key = fingers.up(step.finger, step.under)) {
                // up gives a key only where this same finger went down on it: with finger 1 down
                // on 8 and lifted over 9 nothing is added, and finger 0 still gets its 7. Two
                // fingers on one key are kept apart by their ids, hence the two presses.
                pressed.push_back(*key);
            }
        }
        CHECK(pressed == row.pressed);
    }
}
