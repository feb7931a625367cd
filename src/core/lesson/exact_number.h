#pragma once

#include "entry/formula_display.h"

#include <string>
#include <string_view>

namespace quarvelle {

// A number held exactly, as a pupil writes it: its sign, then a whole number
// (denominator 1) or a fraction. Kept as keyed (2分の4 stays 4/2) until
// lowestTerms reduces it.
inline constexpr std::string_view writtenMinus = "−"; // U+2212, as a textbook prints it

struct ExactNumber {
    bool negative = false;
    int numerator = 0;
    int denominator = 1;

    double value() const { return (negative ? -1.0 : 1.0) * numerator / denominator; }
    bool operator==(const ExactNumber &) const = default;
};

// The same number in lowest terms, zero without a sign.
ExactNumber lowestTerms(ExactNumber number);

// The coefficient of the complete formula the display shows, read from the
// same cells as coefficientShown: a left-out coefficient is 1; with the
// fraction flag, the numerator over the denominator as keyed.
ExactNumber keyedCoefficient(const FormulaDisplay &display, int flag);

// y = a·x² at a whole x, exactly and in lowest terms.
ExactNumber valueAt(ExactNumber a, int x);

// As the table of values writes it: "18", "9/2", "−9/2" (the minus sign, U+2212), "0".
std::string writtenNumber(ExactNumber number);

// As a screen reader says it, in the formula's words: "マイナス 2分の9", "18".
std::string spokenNumber(ExactNumber number);

} // namespace quarvelle
