#include "axis_numbers.h"

#include "exact_number.h"
#include "plot/device_mapping.h"
#include "plot/grid.h"
#include "text_extent.h"

#include <algorithm>
#include <cmath>

namespace quarvelle {

namespace {

constexpr int lineHeight = 19; // as the axis names' boxes
constexpr int padding = 1;

bool coversAnAxisName(Box box)
{
    return std::any_of(axisLabels.begin(), axisLabels.end(),
                       [&](const AxisLabel &axis) { return overlaps(box, axis.box); });
}

// Where a box `length` long stands beside the line of `pen` at `at`,
// touching it and clear of it: after it (right of it, or below) where the
// surface has room, else before it; or before it where asked first.
int besideLine(double at, int pen, int length, bool beforeFirst)
{
    const int before = static_cast<int>(std::floor(at - pen / 2.0)) - length;
    const int after = static_cast<int>(std::ceil(at + pen / 2.0));
    const bool afterFits = after + length <= plotSide, beforeFits = before >= 0;
    return (beforeFirst ? beforeFits || !afterFits : !afterFits && beforeFits) ? std::max(before, 0)
                                                                               : std::min(after, plotSide - length);
}

} // namespace

std::array<AxisNumber, 8> axisNumbers()
{
    // The layout's own pixels: the mapping at ratio 1.
    const DeviceMapping layout(plotSide, 1);
    const double axis = layout.toDevice(surfaceUnits / 2);
    const int nearSide = static_cast<int>(std::floor(axis - axisPen / 2.0));
    const int farSide = static_cast<int>(std::ceil(axis + axisPen / 2.0));
    const int px = pixelsForPoints(axisNumberPointSize);
    std::array<AxisNumber, 8> numbers;
    for (std::size_t i = 0; i < axisNumberValues.size(); ++i) {
        const int value = axisNumberValues[i];
        const std::string text = writtenNumber(lowestTerms({false, value, 1}));
        const int width = textWidthFor(text, px) + 2 * padding;
        // Surface coordinates run 0..20 with y downwards. Each number
        // stands beside its line, not across it: a line through "−5" would
        // hide its minus sign. On the horizontal axis right of the line, on
        // the vertical one above it; where the surface ends, on the other side.
        const int pen = std::abs(value) == 5 ? fivesPen : unitPen;
        const int along = besideLine(layout.toDevice(static_cast<float>(value + 10)), pen, width, false);
        Box below{along, farSide, width, lineHeight};
        if (coversAnAxisName(below))
            below.top = nearSide - lineHeight;
        numbers[i] = {text, below, true};
        const int up = besideLine(layout.toDevice(static_cast<float>(10 - value)), pen, lineHeight, true);
        Box left{nearSide - width, up, width, lineHeight};
        if (coversAnAxisName(left))
            left.left = farSide;
        numbers[i + axisNumberValues.size()] = {text, left, false};
    }
    return numbers;
}

} // namespace quarvelle
