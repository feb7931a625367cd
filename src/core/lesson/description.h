#pragma once

#include <string>
#include <vector>

namespace quarvelle {

// Every text here is heard through a screen reader, in Japanese voices too:
// a pause is a space, never 「、」 or a full stop, which speech reads out as
// a word ("テン").

// A graph on the surface as a screen reader says it: the formula as read
// aloud ("y イコール 2 エックス2乗") and the colour it is drawn in ("青").
struct Graph {
    std::string formula;
    std::string colour;

    bool operator==(const Graph &) const = default;
};

// The graphs on the surface in the order drawn, as heard:
// "y イコール 2 エックス2乗 青 y イコール エックス2乗 青". Empty when none is drawn.
std::string graphsDescription(const std::vector<Graph> &graphs);

// The coordinate plane's description: that it is empty, or how many graphs
// it holds and then which: "グラフは2本 y イコール 2 エックス2乗 青 …".
std::string planeDescription(const std::vector<Graph> &graphs);

// The plane's name and description in one, for a face whose picture has a
// name only.
std::string planeLabel(const std::vector<Graph> &graphs);

// A graph's number as heard, where the lesson panel numbers the graphs: "1 ばん".
std::string graphNumberSpoken(int number);

// A numbered graph as heard: "1 ばん y イコール 2 エックス2乗 青".
std::string numberedGraphDescription(int number, const Graph &graph);

// What is heard once a graph is drawn: "y イコール 2 エックス2乗 のグラフ 青".
std::string drawnAnnouncement(const Graph &graph);

// What is heard once 「消す」 has cleared the surface: whether graphs went
// with it or only the formula.
std::string clearedAnnouncement(bool graphsCleared);

// What is heard after a key that does not fit where the formula stands:
// that it was pressed, and did nothing.
inline constexpr const char *notFittingAnnouncement = "そのキーは今は使えません";

} // namespace quarvelle
