/*
 * Builds the table from the legend: latestShown picks the first graph that fits, and each graph
 * from there on becomes a row. Header and row cells all go through tableCell, so written and
 * spoken forms come from the same exact value.
 */
#include "table_of_values.h"

namespace quarvelle {

TableCell tableCell(ExactNumber value) { return {value, writtenNumber(value), spokenNumber(value)}; }

TableHeader tableHeader()
{
    TableHeader header;
    for (std::size_t i = 0; i < tableXs.size(); ++i)
        header.xs[i] = tableCell(lowestTerms({false, tableXs[i], 1}));
    return header;
}

TableRow tableRow(const LegendEntry &entry)
{
    TableRow row{entry.number, entry.mark, graphNumberSpoken(entry.number), entry.colour, {}, "x が"};
    const TableHeader header = tableHeader();
    for (std::size_t i = 0; i < tableXs.size(); ++i) {
        row.ys[i] = tableCell(valueAt(entry.coefficient, tableXs[i]));
        // Each piece brings its own leading space, and index i pairs the header's x with the y
        // computed from it.
        row.spokenValues += " " + header.xs[i].spoken + " のとき " + row.ys[i].spoken;
    }
    return row;
}

TableOfValues tableOfValues(const Legend &legend, int room)
{
    const LatestShown shown = latestShown(static_cast<int>(legend.size()), room);
    TableOfValues table{tableHeader(), {}, shown.more};
    for (std::size_t i = static_cast<std::size_t>(shown.first); i < legend.size(); ++i)
        table.rows.push_back(tableRow(legend[i]));
    return table;
}

} // namespace quarvelle
