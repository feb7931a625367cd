#pragma once

#include "formula_display.h"

#include <string>

namespace quarvelle {

// The formula as the display shows it, in Japanese reading order for a screen
// reader: "y イコール マイナス 4分の3 エックス2乗". Empty when nothing is shown.
std::string spokenFormula(const FormulaDisplay &display);

// The complete formula on the display written out: "y=2x²", "y=-(3/4)x²", "y=x²".
std::string writtenFormula(const FormulaDisplay &display);

} // namespace quarvelle
