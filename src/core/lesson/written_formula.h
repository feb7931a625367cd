#pragma once

#include "exact_number.h"

#include <string>
#include <string_view>

namespace quarvelle {

// A formula y = a·x² as a textbook writes it, in the parts a face draws one
// after the other: "y = ", the minus sign, the coefficient (left out when it
// is 1, a whole number, or a fraction stacked numerator over bar over
// denominator), then "x" with a raised "2".
struct WrittenFormula {
    bool minus = false;
    std::string whole;                  // "2"; empty for 1 and for a fraction
    std::string numerator, denominator; // the stacked fraction's; both empty for none

    bool stacked() const { return !denominator.empty(); }
    bool operator==(const WrittenFormula &) const = default;
};

inline constexpr std::string_view formulaLead = "y = ";
inline constexpr std::string_view formulaMinus = writtenMinus;
inline constexpr std::string_view formulaVariable = "x";
inline constexpr std::string_view formulaExponent = "2";

// The formula of a coefficient as keyed: 2分の4 is written 4 over 2, as the
// formula display and the announcements give it.
WrittenFormula writtenFormula(ExactNumber coefficient);

// The formula on one line: "y = 2x²", "y = −1/2x²", "y = x²".
std::string formulaText(const WrittenFormula &formula);

} // namespace quarvelle
