#pragma once

#include "layout.h"
#include "written_formula.h"

#include <string>
#include <vector>

namespace quarvelle {

// A formula laid out in a line box as the parts a face draws, left to
// right, in layout pixels: each text centred in its box at its type size,
// and for a fraction its bar, a box to fill. The sizes come from the core's
// estimate of text widths (text_extent.h), generous for every face.
struct TextRun {
    std::string text;
    Box box;
    double pointSize;

    bool operator==(const TextRun &) const = default;
};

struct FormulaRuns {
    std::vector<TextRun> texts;
    bool hasBar = false;
    Box bar{0, 0, 0, 0};
};

// The legend's type: the formula in the keys' type, a stacked fraction's
// figures and the raised 2 in the axis names'.
inline constexpr double legendPointSize = 18;
inline constexpr double legendSmallPointSize = 12;
// A legend line: room for a stacked fraction in that type.
inline constexpr int legendLineHeight = 36;

// The mark, then the formula, from the line's left edge, centred on its height.
FormulaRuns formulaRuns(std::string_view mark, const WrittenFormula &formula, Box line);

// How wide formulaRuns makes the mark and a formula.
int formulaRunsWidth(std::string_view mark, const WrittenFormula &formula);

} // namespace quarvelle
