/*
 * Computes the focus ring in placed pixels, and the luminance and contrast of colours. Both boxes
 * are grown in layout pixels and then placed, so rounding may thin the ring; focusMark restores
 * the least width, which also keeps the inner box within the outer one for bands.
 */
#include "focus_mark.h"

#include <algorithm>
#include <cmath>

namespace quarvelle {

namespace {

Box grown(Box box, int by) { return {box.left - by, box.top - by, box.width + 2 * by, box.height + 2 * by}; }

// Undoes the sRGB curve for a channel of 0 to 255, as luminance is a weighted sum of linear light.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

FocusMark focusMark(const Placement &placement, Box part)
{
    const Box inner = placement.place(grown(part, focusMarkGap));
    Box outer = placement.place(grown(part, focusMarkGap + focusMarkWidth));
    // Each side widened outwards to the narrowest ring, keeping its rounding elsewhere.
    const int left = std::min(outer.left, inner.left - focusMarkNarrowest);
    // If inner.top is 10 and outer.top rounds to 9, the result is 8; an outer.top of 6 stays.
    const int top = std::min(outer.top, inner.top - focusMarkNarrowest);
    const int right = std::max(outer.left + outer.width, inner.left + inner.width + focusMarkNarrowest);
    const int bottom = std::max(outer.top + outer.height, inner.top + inner.height + focusMarkNarrowest);
    outer = {left, top, right - left, bottom - top};
    return {outer, inner};
}

std::array<Box, 4> FocusMark::bands() const
{
    // The bands above and below take the full outer width, corners included, so those at the sides
    // span only the inner height.
    const int innerBottom = inner.top + inner.height, outerBottom = outer.top + outer.height;
    const int innerRight = inner.left + inner.width, outerRight = outer.left + outer.width;
    return {{{outer.left, outer.top, outer.width, inner.top - outer.top},
             {outer.left, innerBottom, outer.width, outerBottom - innerBottom},
             {outer.left, inner.top, inner.left - outer.left, inner.height},
             {innerRight, inner.top, outerRight - innerRight, inner.height}}};
}

double relativeLuminance(Rgb colour)
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace quarvelle
