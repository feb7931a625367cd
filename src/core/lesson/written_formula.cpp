/*
 * Splits a coefficient into its written parts and joins them again as one line of text.
 */
#include "written_formula.h"

namespace quarvelle {

WrittenFormula writtenFormula(ExactNumber a)
{
    WrittenFormula formula{a.negative, "", "", ""};
    if (a.denominator != 1) {
        formula.numerator = std::to_string(a.numerator);
        formula.denominator = std::to_string(a.denominator);
    } else if (a.numerator != 1) {
        // A whole 1 leaves every part empty, giving "y = x²"; 1/2 keeps its numerator, and 4/2
        // stays unreduced.
        formula.whole = std::to_string(a.numerator);
    }
    return formula;
}

std::string formulaText(const WrittenFormula &formula)
{
    std::string text(formulaLead);
    if (formula.minus)
        text += formulaMinus;
    text += formula.stacked() ? formula.numerator + "/" + formula.denominator : formula.whole;
    return text + std::string(formulaVariable) + "²";
}

} // namespace quarvelle
