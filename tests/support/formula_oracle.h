#pragma once

// What a reader of the screen makes of the formula display, worked out
// independently of the program's own reading.
#include "entry/keypad.h"

#include <optional>
#include <string>

namespace quarvelle::testing {

inline std::optional<int> digitCaption(const std::string &caption)
{
    if (caption.size() == 1 && caption[0] >= '1' && caption[0] <= '9')
        return caption[0] - '0';
    return std::nullopt;
}

// The value of the formula as a reader of the screen sees it, or nothing
// when what is shown is not a whole formula.
inline std::optional<double> formulaOnScreen(const FormulaDisplay &d)
{
    auto shown = [&](Cell c) { return d[c].visible; };
    if (!shown(Cell::YEquals) || !shown(Cell::X) || !shown(Cell::Exponent))
        return std::nullopt;
    double magnitude = 1;
    if (shown(Cell::Coefficient)) {
        const CellView &c = d[Cell::Coefficient];
        if (auto digit = digitCaption(c.caption)) {
            if (shown(Cell::Numerator) || shown(Cell::Denominator))
                return std::nullopt;
            magnitude = *digit;
        } else if (c.caption == "－" && shown(Cell::Numerator) && shown(Cell::Denominator)) {
            auto n = digitCaption(d[Cell::Numerator].caption);
            auto den = digitCaption(d[Cell::Denominator].caption);
            if (!n || !den)
                return std::nullopt;
            magnitude = double(*n) / *den;
        } else {
            return std::nullopt;
        }
    } else if (shown(Cell::Numerator) || shown(Cell::Denominator)) {
        return std::nullopt;
    }
    return shown(Cell::Minus) ? -magnitude : magnitude;
}

// Which cells each step shows: y shown, - hidden, ? either; in the order
// y m c d n x e of the cells.
inline bool displayFitsStep(const Entry &e)
{
    static const char *const allowed[] = {"-------", "y------", "yy-----", "y?y----", "y?yy---", "y?yyy--", "y????yy"};
    const int step = e.state.step;
    if (step < 0 || step > 6)
        return false;
    for (int i = 0; i < cellCount; ++i) {
        const char rule = allowed[step][i];
        const bool visible = e.display.cells[i].visible;
        if ((rule == 'y' && !visible) || (rule == '-' && visible))
            return false;
    }
    return e.state.flag == 0 || e.state.flag == 1;
}

} // namespace quarvelle::testing
