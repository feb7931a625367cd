#pragma once

#include "lesson/lesson.h"

#include <string>

namespace quarvelle {

// The page's fixed layout as JSON, straight from the core's tables: window,
// colours, font families, formula panel and cells, drawing surface, axis labels,
// status line, the room's margin and the bar beside the window, the printed
// sheet's block and ratio, stacking, and the keys in focus order (the surface
// first, then Command1 to Command15).
std::string layoutJson();

// The entry as the page shows it after a key, as JSON: the cells (caption,
// visible) in cell order, the status line, the spoken formula, what a screen
// reader announces after this key (empty when nothing), the graphs drawn as
// heard and the surface's label for screen readers.
std::string entryJson(const Lesson &lesson);

} // namespace quarvelle
