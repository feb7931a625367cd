#pragma once

#include "formula_display.h"

#include <string>

namespace quarvelle {

// The formula as the display shows it, in Japanese reading order for a screen
// reader: "y イコール マイナス 4分の3 エックス2乗". Empty when nothing is shown.
std::string spokenFormula(const FormulaDisplay &display);

// What the formula panel holds for a screen reader: the spoken formula, or
// 「式はありません」 while nothing is shown. Never empty: a screen reader
// reading a page through passes over a text that was empty when it first
// looked, and would not find the formula there later.
std::string formulaPanelText(const FormulaDisplay &display);

} // namespace quarvelle
