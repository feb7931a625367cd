/*
 * Applies each key to the entry, then draws on the surface as the resulting action asks; press
 * returns a coefficient only when a parabola was plotted.
 */
#include "lesson.h"

#include "plot/grid.h"
#include "plot/parabola.h"

namespace quarvelle {

void Lesson::load()
{
    drawGrid(surface_);
    loadEntry(entry_);
}

std::optional<double> Lesson::press(Key key)
{
    // Qualified to reach the free function; plain press would find this member.
    switch (quarvelle::press(entry_, key)) {
    case SurfaceAction::None:
        return std::nullopt;
    case SurfaceAction::ClearAndDrawGrid:
        surface_.setPenWidth(5);
        surface_.clear();
        drawGrid(surface_);
        return std::nullopt;
    case SurfaceAction::PlotShownFormula: {
        const double a = coefficientShown(entry_.display, entry_.state.flag);
        plotParabola(surface_, a);
        return a;
    }
    }
    return std::nullopt;
}

} // namespace quarvelle
