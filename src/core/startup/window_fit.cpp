#include "window_fit.h"

#include "lesson/placement.h"

#include <algorithm>
#include <cmath>

namespace quarvelle {

namespace {

// A scale as typed on the command line: "2", "1.5", "1.125"; the same in
// every locale.
std::string scaleText(double scale)
{
    constexpr long long millionths = 1000000;
    const long long whole = std::llround(scale * millionths);
    std::string text = std::to_string(whole / millionths);
    std::string fraction = std::to_string(millionths + whole % millionths).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? text : text + "." + fraction;
}

} // namespace

WindowFit fitWindow(Extent workArea, Extent frame, double asked, double pixelsPerScale)
{
    const auto fits = [&](double scale) {
        const Box client = Placement{scale * pixelsPerScale}.client();
        return client.width + frame.width <= workArea.width && client.height + frame.height <= workArea.height;
    };
    // A screen that could not be measured holds no reason to lower the scale.
    const bool measured = workArea.width > 0 && workArea.height > 0;
    if (!measured || asked <= 1 || fits(asked))
        return {asked, {}};
    // Counted in whole hundredths, so that no sum of fractions drifts.
    int hundredths = static_cast<int>(std::floor(asked * 100));
    while (hundredths > 100 && !fits(hundredths / 100.0))
        --hundredths;
    const double scale = std::max(hundredths, 100) / 100.0;
    return {scale,
            "quarvelle: the window at --scale " + scaleText(asked) + " would not fit on the screen: opened at --scale "
                + scaleText(scale) + " instead"};
}

Box keptWithin(Box window, Box area)
{
    const auto along = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return {along(window.left, window.width, area.left, area.width),
            along(window.top, window.height, area.top, area.height), window.width, window.height};
}

} // namespace quarvelle
