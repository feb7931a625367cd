#pragma once

#include "formula_display.h"

#include <string>

namespace quarvelle {

// The formula as the display shows it, in Japanese reading order for a screen
// reader: "y イコール マイナス 4分の3 エックス2乗". Empty when nothing is shown.
std::string spokenFormula(const FormulaDisplay &display);

} // namespace quarvelle
