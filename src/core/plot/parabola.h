#pragma once

#include "entry/formula_display.h"
#include "surface.h"

#include <string_view>
#include <vector>

namespace quarvelle {

// The decimal number (optional sign, ASCII digits, optional decimal point) at
// the start of the text, or 0 when the text does not start with one.
double parseLeadingNumber(std::string_view text);

// The coefficient a of the formula as the display shows it: read back from the
// coefficient, numerator and denominator cells and the visible minus sign.
// flag is the entry's fraction flag.
double coefficientShown(const FormulaDisplay &display, int flag);

// The 2002 points of the 2001 joined segments of y = a·x² from x = −10 to just
// past 10, in surface coordinates, sampled by adding 0.01 again and again.
std::vector<PointF> parabolaPoints(double a);

// The pen colour for a coefficient: blue above zero, red below, and for zero
// the colour already in force.
Rgb curveColour(double a, Rgb current);

// Draws y = a·x² with a 5-pixel pen in the coefficient's colour, then leaves
// the pen black at width 1.
void plotParabola(Surface &surface, double a);

} // namespace quarvelle
