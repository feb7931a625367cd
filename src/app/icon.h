#pragma once

#include <QIcon>
#include <QImage>

namespace quarvelle {

// A blue parabola on a small grid, drawn for any size.
QImage iconImage(int side);

// The window and application icon, at 32 × 32 and larger sizes.
QIcon applicationIcon();

} // namespace quarvelle
