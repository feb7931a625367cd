#pragma once

#include <string>
#include <vector>

namespace quarvelle {

// The graphs on the surface as a screen reader hears them, in the order
// drawn: "y=2x² 青、y=x² 青". Empty when none is drawn.
std::string graphsDescription(const std::vector<std::string> &graphs);

} // namespace quarvelle
