/*
 * Turns the legend and the table into name and value pairs, keeping the latest graphs that fit and
 * ending with a count of the older ones.
 */
#include "panel_heard.h"

#include "table_of_values.h"

namespace quarvelle {

std::vector<HeardLine> heardLegend(const Legend &legend, int room)
{
    const LatestShown shown = latestShown(static_cast<int>(legend.size()), room);
    std::vector<HeardLine> lines;
    // With no room, first equals the legend's size, so the count line stands alone.
    for (std::size_t i = static_cast<std::size_t>(shown.first); i < legend.size(); ++i)
        lines.push_back({legend[i].spoken, tableRow(legend[i]).spokenValues});
    // The count line has an empty value.
    if (shown.more > 0)
        lines.push_back({moreText(shown.more), {}});
    return lines;
}

std::vector<HeardLine> heardTable(const Legend &legend, int room)
{
    const TableOfValues table = tableOfValues(legend, room);
    std::vector<HeardLine> lines;
    for (const TableRow &row : table.rows)
        lines.push_back({row.spoken, row.spokenValues});
    if (table.more > 0)
        lines.push_back({moreText(table.more), {}});
    return lines;
}

} // namespace quarvelle
