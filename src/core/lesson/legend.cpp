/*
 * Builds legend entries, numbered by their place in the list, and works out which of a long list's
 * lines still show.
 */
#include "legend.h"

#include "plot/parabola.h"

#include <algorithm>

namespace quarvelle {

std::string graphMark(int number)
{
    // The byte sum holds only from 1 to 20: 20 gives 0xA0 + 19 = 0xB3, the last byte of ⑳.
    if (number < 1 || number > 20)
        return std::to_string(number);
    // U+2460 CIRCLED DIGIT ONE onwards: the last byte alone changes up to ⑳.
    return {'\xE2', '\x91', static_cast<char>(0xA0 + number - 1)};
}

void addToLegend(Legend &legend, const Graph &graph, ExactNumber a)
{
    if (std::any_of(legend.begin(), legend.end(), [&](const LegendEntry &e) { return e.graph == graph; }))
        return;
    const int number = static_cast<int>(legend.size()) + 1;
    LegendEntry entry{number, graphMark(number), a, curveColour(a.value(), black), writtenFormula(a), "", "", graph};
    entry.text = formulaText(entry.formula);
    entry.spoken = numberedGraphDescription(number, graph);
    legend.push_back(std::move(entry));
}

LatestShown latestShown(int total, int room)
{
    total = std::max(0, total);
    room = std::max(0, room);
    const int more = std::max(0, total - room);
    return {more, more};
}

std::string moreText(int more) { return "ほか " + std::to_string(more) + " 本"; }

} // namespace quarvelle
