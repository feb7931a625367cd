#include "description.h"

namespace quarvelle {

std::string graphsDescription(const std::vector<std::string> &graphs)
{
    std::string text;
    for (const std::string &graph : graphs) {
        if (!text.empty())
            text += "、";
        text += graph;
    }
    return text;
}

} // namespace quarvelle
