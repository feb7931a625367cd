/*
 * Rules the plane in three passes, setting the surface's pen before each one because every line
 * takes the width then in force.
 */
#include "grid.h"

namespace quarvelle {

void drawGrid(Surface &surface)
{
    surface.setPenWidth(axisPen);
    surface.line({10, 0}, {10, 20});
    surface.line({0, 10}, {20, 10});

    surface.setPenWidth(fivesPen);
    surface.line({0, 5}, {20, 5});
    surface.line({0, 15}, {20, 15});
    surface.line({5, 0}, {5, 20});
    surface.line({15, 0}, {15, 20});

    surface.setPenWidth(unitPen);
    // Passes over the thicker lines again without narrowing them.
    for (int k = -10; k <= 10; ++k) {
        const float at = static_cast<float>(10 + k);
        surface.line({at, 0}, {at, 20});
        surface.line({0, at}, {20, at});
    }
}

} // namespace quarvelle
