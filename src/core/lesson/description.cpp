/*
 * Joins formulas, colours and counts into the phrases to be heard. The texts for the plane and for
 * a numbered graph go through graphsDescription, so a graph is worded alike in both.
 */
#include "description.h"

#include "layout.h"

namespace quarvelle {

std::string graphsDescription(const std::vector<Graph> &graphs)
{
    std::string text;
    for (const Graph &graph : graphs) {
        if (!text.empty())
            text += " ";
        text += graph.formula + " " + graph.colour;
    }
    return text;
}

std::string planeDescription(const std::vector<Graph> &graphs)
{
    // Without this case an empty list would be heard as "0本" with a trailing space.
    if (graphs.empty())
        return "グラフはありません";
    return "グラフは" + std::to_string(graphs.size()) + "本 " + graphsDescription(graphs);
}

std::string planeLabel(const std::vector<Graph> &graphs)
{
    return std::string(plotAccessibleName) + " " + planeDescription(graphs);
}

std::string graphNumberSpoken(int number) { return std::to_string(number) + " ばん"; }

std::string numberedGraphDescription(int number, const Graph &graph)
{
    // A list of one gets no separator, leaving just formula and colour after the number.
    return graphNumberSpoken(number) + " " + graphsDescription({graph});
}

std::string drawnAnnouncement(const Graph &graph) { return graph.formula + " のグラフ " + graph.colour; }

std::string clearedAnnouncement(bool graphsCleared) { return graphsCleared ? "グラフを消しました" : "消しました"; }

} // namespace quarvelle
