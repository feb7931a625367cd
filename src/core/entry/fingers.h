#pragma once

#include "keys.h"

#include <optional>
#include <vector>

namespace quarvelle {

// What fingers on the keypad press, on every face: a finger that lifts on
// the key it went down on presses that key, once, whatever other fingers do
// meanwhile, so two fingers on two keys press both, in the order they lift.
// A finger that slides off its key, or is taken back by the system, presses
// nothing.
class Fingers {
public:
    // A finger touches down, on a key or beside the keys.
    void down(int finger, std::optional<Key> under);
    // The finger lifts; gives the key it presses, if any.
    std::optional<Key> up(int finger, std::optional<Key> under);
    // The system took the touch over (a gesture, a dialogue).
    void cancel(int finger);
    // The key a finger is down on, to be shown held.
    std::optional<Key> heldBy(int finger) const;

private:
    struct Landed {
        int finger;
        Key key;
    };
    std::vector<Landed> landed_;
};

} // namespace quarvelle
