/*
 * Turns the visible cells of the formula display into words for speech. Cells are visited in
 * spoken order and hidden ones add nothing, whatever caption they still hold.
 */
#include "formula_text.h"

namespace quarvelle {

namespace {

bool isFraction(const FormulaDisplay &d) { return d[Cell::Coefficient].visible && d[Cell::Denominator].visible; }

void addWord(std::string &text, const std::string &word)
{
    if (word.empty())
        return;
    if (!text.empty())
        text += ' ';
    text += word;
}

} // namespace

std::string spokenFormula(const FormulaDisplay &d)
{
    std::string text;
    if (d[Cell::YEquals].visible)
        addWord(text, "y イコール");
    if (d[Cell::Minus].visible)
        addWord(text, "マイナス");
    if (isFraction(d)) {
        // startFormula hides this cell without emptying it, so a digit of an earlier formula may
        // remain; until a numerator is keyed, 4 is spoken as "4分の".
        const std::string numerator = d[Cell::Numerator].visible ? d[Cell::Numerator].caption : "";
        addWord(text, d[Cell::Denominator].caption + "分の" + numerator);
    } else if (d[Cell::Coefficient].visible) {
        addWord(text, d[Cell::Coefficient].caption);
    }
    std::string x;
    if (d[Cell::X].visible)
        x = "エックス";
    if (d[Cell::Exponent].visible)
        x += "2乗";
    // Joined beforehand, so no space parts "エックス" from "2乗".
    addWord(text, x);
    return text;
}

std::string formulaPanelText(const FormulaDisplay &display)
{
    const std::string formula = spokenFormula(display);
    return formula.empty() ? "式はありません" : formula;
}

} // namespace quarvelle
