#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace quarvelle {

// The denominator is loosely typed on purpose: empty before start-up, the
// integer 1 while no fraction is keyed, and the denominator digit as text once
// the fraction key has copied it out of the coefficient cell.
using Bunbo = std::variant<std::monostate, int, std::string>;

struct EntryState {
    std::int16_t flag = 0;   // 1 once the coefficient has become a fraction
    std::int16_t step = 0;   // how far the formula has been keyed, 0..6
    Bunbo bunbo;             // denominator
    std::int16_t bunshi = 0; // the digit keyed most recently

    bool operator==(const EntryState &) const = default;
};

// The diagnostic line shown in Label11, e.g. "step:0  flag:0  bunshi:1  bunbo:1".
std::string statusText(const EntryState &state, bool clearSuffix);

} // namespace quarvelle
