/*
 * Reads the keyed coefficient from the display, computes with it in whole numbers and words the
 * result for print or speech. The sign is kept apart from the numerator, and lowestTerms brings
 * any result back to that form.
 */
#include "exact_number.h"

#include <numeric>

namespace quarvelle {

namespace {

// A cell's single digit, or fallback when it holds none (the left-out
// coefficient, or the fraction bar).
int digitIn(const CellView &cell, int fallback)
{
    // The fraction bar takes several bytes in UTF-8, so the size test rejects it just as it does
    // an empty caption.
    const std::string &c = cell.caption;
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : fallback;
}

} // namespace

ExactNumber lowestTerms(ExactNumber number)
{
    if (number.denominator < 0) {
        number.denominator = -number.denominator;
        number.numerator = -number.numerator;
    }
    // The flag is flipped, not set: {false, -5, 1} becomes {true, 5, 1}, while {true, -5, 1}
    // becomes a positive 5.
    if (number.numerator < 0) {
        number.numerator = -number.numerator;
        number.negative = !number.negative;
    }
    if (number.numerator == 0)
        return {false, 0, 1};
    const int common = std::gcd(number.numerator, number.denominator);
    return {number.negative, number.numerator / common, number.denominator / common};
}

ExactNumber keyedCoefficient(const FormulaDisplay &display, int flag)
{
    ExactNumber a{display[Cell::Minus].visible, 1, 1};
    if (flag == 1) {
        a.numerator = digitIn(display[Cell::Numerator], 0);
        a.denominator = digitIn(display[Cell::Denominator], 1);
    } else {
        a.numerator = digitIn(display[Cell::Coefficient], 1);
    }
    return a;
}

// With a = −3/4 and x = 2 this reduces −12/4 to −3. The product is formed in int before reducing,
// so numerator · x² must fit.
ExactNumber valueAt(ExactNumber a, int x) { return lowestTerms({a.negative, a.numerator * x * x, a.denominator}); }

std::string writtenNumber(ExactNumber number)
{
    std::string text(number.negative ? writtenMinus : "");
    text += std::to_string(number.numerator);
    if (number.denominator != 1) {
        text += '/';
        text += std::to_string(number.denominator);
    }
    return text;
}

std::string spokenNumber(ExactNumber number)
{
    std::string text = number.negative ? "マイナス " : "";
    if (number.denominator != 1)
        text += std::to_string(number.denominator) + "分の";
    return text + std::to_string(number.numerator);
}

} // namespace quarvelle
