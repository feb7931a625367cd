/*
 * Keeps a record of the key each finger went down on, and lets a lift press that key only if the
 * finger is on it then.
 */
#include "fingers.h"

#include <algorithm>

namespace quarvelle {

void Fingers::down(int finger, std::optional<Key> under)
{
    // Drops any record left under the same id, so a finger never holds two keys.
    cancel(finger);
    if (under)
        landed_.push_back({finger, *under});
}

std::optional<Key> Fingers::up(int finger, std::optional<Key> under)
{
    // Read first, since cancel() removes the record.
    const std::optional<Key> held = heldBy(finger);
    cancel(finger);
    return held && held == under ? held : std::nullopt;
}

void Fingers::cancel(int finger)
{
    std::erase_if(landed_, [finger](const Landed &l) { return l.finger == finger; });
}

std::optional<Key> Fingers::heldBy(int finger) const
{
    const auto it = std::find_if(landed_.begin(), landed_.end(), [finger](const Landed &l) { return l.finger == finger; });
    return it == landed_.end() ? std::nullopt : std::optional<Key>(it->key);
}

} // namespace quarvelle
