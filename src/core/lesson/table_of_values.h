#pragma once

#include "legend.h"

#include <array>
#include <string>
#include <vector>

namespace quarvelle {

// The table of values for the textbook's range of x.
inline constexpr std::array<int, 7> tableXs{-3, -2, -1, 0, 1, 2, 3};
inline constexpr std::string_view tableXHeader = "x";

// One cell: its value exactly, as written ("9/2", "−9") and as heard.
struct TableCell {
    ExactNumber value;
    std::string text;
    std::string spoken;

    bool operator==(const TableCell &) const = default;
};

TableCell tableCell(ExactNumber value);

// The header cells: "x", then the cells of x = −3 … 3.
struct TableHeader {
    std::string_view corner = tableXHeader;
    std::array<TableCell, tableXs.size()> xs;
};
TableHeader tableHeader();

// A legend graph's y at each x, headed by its number, in its colour.
struct TableRow {
    int number = 0;
    std::string mark;   // "①"
    std::string spoken; // "1 ばん"
    Rgb colour;
    std::array<TableCell, tableXs.size()> ys;
    // The values as heard where a face gives a row one text (MSAA's value):
    // "x が マイナス 3 のとき 18 マイナス 2 のとき 8 …".
    std::string spokenValues;

    bool operator==(const TableRow &) const = default;
};

TableRow tableRow(const LegendEntry &entry);

// The rows a table with room for `room` rows shows: the latest graphs', oldest
// of them first, and how many older ones it leaves out ("ほか N 本").
struct TableOfValues {
    TableHeader header;
    std::vector<TableRow> rows;
    int more = 0;
};
TableOfValues tableOfValues(const Legend &legend, int room);

} // namespace quarvelle
