#pragma once

#include "description.h"
#include "exact_number.h"
#include "plot/surface.h"
#include "written_formula.h"

#include <string>
#include <vector>

namespace quarvelle {

// One graph of the lesson panel's legend: its number (1 for the first drawn
// since the last 「消す」), its mark ("①"), its coefficient as keyed, the
// colour it is drawn in, its formula as written and on one line, and what
// a screen reader says of it ("1 ばん y イコール 2 エックス2乗 青").
struct LegendEntry {
    int number = 0;
    std::string mark;
    ExactNumber coefficient;
    Rgb colour;
    WrittenFormula formula;
    std::string text;
    std::string spoken;
    Graph graph; // as the plane's description lists it

    bool operator==(const LegendEntry &) const = default;
};

// The graphs since the last 「消す」, in the order drawn, each once.
using Legend = std::vector<LegendEntry>;

// A graph's mark: ① to ⑳, then the number in figures (no common Japanese
// face has a circled 21).
std::string graphMark(int number);

// The legend after 「グラフ」 has drawn `graph` of coefficient `a`: the graph
// numbered next, unless the same formula is on the plane already.
void addToLegend(Legend &legend, const Graph &graph, ExactNumber a);

// Which of `total` lines a part of the panel with room for `room` shows:
// the latest, and how many older ones are left out (counted on a line of
// their own, moreText).
struct LatestShown {
    int first = 0; // the oldest shown
    int more = 0;  // older ones left out

    bool operator==(const LatestShown &) const = default;
};
LatestShown latestShown(int total, int room);

// The line that counts those left out: "ほか 2 本".
std::string moreText(int more);

} // namespace quarvelle
