/*
 * Passes each key to the entry first, then acts on the surface as the returned action says,
 * leaving one announcement per key. The graph list and the legend are filled by the same draw and
 * emptied by the same clear.
 */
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
    announcement_.clear();
}

std::optional<double> Lesson::press(Key key)
{
    // Copied first, because the entry's press changes entry_ in place.
    const EntryState stateBefore = entry_.state;
    const FormulaDisplay displayBefore = entry_.display;
    switch (quarvelle::press(entry_, key)) {
    case SurfaceAction::None: {
        // A key that changes nothing does not fit where the formula stands;
        // only ｙ= fits everywhere, starting afresh even a formula just begun.
        const bool fits = key == Key::YEquals || entry_.state != stateBefore || entry_.display != displayBefore;
        announcement_ = fits ? spokenFormula(entry_.display) : notFittingAnnouncement;
        return std::nullopt;
    }
    case SurfaceAction::ClearAndDrawGrid:
        surface_.setPenWidth(5);
        surface_.clear();
        drawGrid(surface_);
        // Reads graphs_ before it is emptied, since the wording depends on whether there were
        // graphs.
        announcement_ = clearedAnnouncement(!graphs_.empty());
        graphs_.clear();
        legend_.clear();
        return std::nullopt;
    case SurfaceAction::PlotShownFormula: {
        const double a = coefficientShown(entry_.display, entry_.state.flag);
        plotParabola(surface_, a);
        Graph graph{spokenFormula(entry_.display), a > 0 ? "青" : a < 0 ? "赤" : "黒"};
        announcement_ = drawnAnnouncement(graph);
        // The legend takes its copy before graph is moved from below. A repeated graph is plotted
        // and announced again but listed once.
        addToLegend(legend_, graph, keyedCoefficient(entry_.display, entry_.state.flag));
        if (std::find(graphs_.begin(), graphs_.end(), graph) == graphs_.end())
            graphs_.push_back(std::move(graph));
        return a;
    }
    }
    return std::nullopt;
}

} // namespace quarvelle
