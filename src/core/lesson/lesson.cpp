#include "lesson.h"

#include "entry/formula_text.h"
#include "plot/grid.h"
#include "plot/parabola.h"

#include <algorithm>

namespace quarvelle {

void Lesson::load()
{
    drawGrid(surface_);
    loadEntry(entry_);
}

std::optional<double> Lesson::press(Key key)
{
    switch (quarvelle::press(entry_, key)) {
    case SurfaceAction::None:
        return std::nullopt;
    case SurfaceAction::ClearAndDrawGrid:
        surface_.setPenWidth(5);
        surface_.clear();
        drawGrid(surface_);
        graphs_.clear();
        return std::nullopt;
    case SurfaceAction::PlotShownFormula: {
        const double a = coefficientShown(entry_.display, entry_.state.flag);
        plotParabola(surface_, a);
        std::string graph = writtenFormula(entry_.display) + (a > 0 ? " 青" : a < 0 ? " 赤" : " 黒");
        if (std::find(graphs_.begin(), graphs_.end(), graph) == graphs_.end())
            graphs_.push_back(std::move(graph));
        return a;
    }
    }
    return std::nullopt;
}

} // namespace quarvelle
