#pragma once

#include <QImage>

namespace quarvelle {

// A blue parabola on a small grid, drawn for any size.
QImage iconImage(int side);

} // namespace quarvelle
