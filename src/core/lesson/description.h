#pragma once

#include <string>
#include <vector>

namespace quarvelle {

// A graph on the surface as a screen reader says it: the formula as read
// aloud ("y イコール 2 エックス2乗") and the colour it is drawn in ("青").
struct Graph {
    std::string formula;
    std::string colour;

    bool operator==(const Graph &) const = default;
};

// The graphs on the surface in the order drawn, as heard:
// "y イコール 2 エックス2乗 青、y イコール エックス2乗 青". Empty when none is drawn.
std::string graphsDescription(const std::vector<Graph> &graphs);

// What is heard once a graph is drawn: "y イコール 2 エックス2乗 のグラフ、青".
std::string drawnAnnouncement(const Graph &graph);

// What is heard once 「消す」 has cleared the surface: whether graphs went
// with it or only the formula.
std::string clearedAnnouncement(bool graphsCleared);

} // namespace quarvelle
