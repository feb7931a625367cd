#pragma once

#include "keys.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quarvelle {

// What fingers on the keys press, on every face: a finger that lifts on the
// key it went down on presses that key, once, whatever other fingers do
// meanwhile, so two fingers on two keys press both, in the order they lift.
// A finger that slides off its key, or is taken back by the system, presses
// nothing. For the keypad's keys (Fingers) and for those beside the window.
template <typename K>
class FingersOn {
public:
    // A finger touches down, on a key or beside the keys.
    void down(int finger, std::optional<K> under)
    {
        cancel(finger);
        if (under)
            landed_.push_back({finger, *under});
    }
    // The finger lifts; gives the key it presses, if any.
    std::optional<K> up(int finger, std::optional<K> under)
    {
        const std::optional<K> held = heldBy(finger);
        cancel(finger);
        return held && held == under ? held : std::nullopt;
    }
    // The system took the touch over (a gesture, a dialogue).
    void cancel(int finger)
    {
        std::erase_if(landed_, [finger](const Landed &l) { return l.finger == finger; });
    }
    // The key a finger is down on, to be shown held.
    std::optional<K> heldBy(int finger) const
    {
        const auto it =
            std::find_if(landed_.begin(), landed_.end(), [finger](const Landed &l) { return l.finger == finger; });
        return it == landed_.end() ? std::nullopt : std::optional<K>(it->key);
    }

private:
    struct Landed {
        int finger;
        K key;
    };
    std::vector<Landed> landed_;
};

using Fingers = FingersOn<Key>;

} // namespace quarvelle
