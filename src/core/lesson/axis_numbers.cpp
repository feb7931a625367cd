#include "axis_numbers.h"

#include "exact_number.h"
#include "plot/device_mapping.h"
#include "text_extent.h"

#include <algorithm>
#include <cmath>

namespace quarvelle {

namespace {

constexpr int axisPen = 5;     // the axes' pen (grid.h)
constexpr int lineHeight = 19; // as the axis names' boxes
constexpr int padding = 1;

bool coversAnAxisName(Box box)
{
    return std::any_of(axisLabels.begin(), axisLabels.end(),
                       [&](const AxisLabel &axis) { return overlaps(box, axis.box); });
}

// Where a box `length` long is centred on `centre`, kept inside the surface.
int centredInside(double centre, int length)
{
    return std::clamp(static_cast<int>(std::lround(centre - length / 2.0)), 0, plotSide - length);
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
        // Surface coordinates run 0..20 with y downwards.
        const int along = centredInside(layout.toDevice(static_cast<float>(value + 10)), width);
        Box below{along, farSide, width, lineHeight};
        if (coversAnAxisName(below))
            below.top = nearSide - lineHeight;
        numbers[i] = {text, below, true};
        const int up = centredInside(layout.toDevice(static_cast<float>(10 - value)), lineHeight);
        Box left{nearSide - width, up, width, lineHeight};
        if (coversAnAxisName(left))
            left.left = farSide;
        numbers[i + axisNumberValues.size()] = {text, left, false};
    }
    return numbers;
}

} // namespace quarvelle
