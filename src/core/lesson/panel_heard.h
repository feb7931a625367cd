#pragma once

#include "legend.h"

#include <string>
#include <vector>

namespace quarvelle {

// One line of the legend or one row of the table as a screen reader reads
// it where a face gives each its name and its value (MSAA, AT-SPI).
struct HeardLine {
    std::string name;
    std::string value;

    bool operator==(const HeardLine &) const = default;
};

// The legend as a panel with room for `room` lines shows it: each shown
// graph named by its number, formula and colour (the entry's spoken text)
// with its values, then, when some are left out, the line that counts them.
std::vector<HeardLine> heardLegend(const Legend &legend, int room);

// The table of values as shown with room for `room` graphs: each row named
// by its graph's number, its values as one text; then the count of the rest.
std::vector<HeardLine> heardTable(const Legend &legend, int room);

} // namespace quarvelle
