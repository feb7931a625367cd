#pragma once

#include "entry_state.h"
#include "formula_display.h"
#include "keys.h"

namespace quarvelle {

// Everything the keypad keeps: the entry state, the formula display and the
// status line built from them.
struct Entry {
    EntryState state;
    FormulaDisplay display;
    std::string statusLine = "Label11";

    bool operator==(const Entry &) const = default;
};

// What the drawing surface must do after a key.
enum class SurfaceAction {
    None,
    ClearAndDrawGrid, // "消す"
    PlotShownFormula, // "グラフ" on a complete formula
};

// The state right after the window has loaded.
void loadEntry(Entry &entry);

// Applies one key to the entry (or ignores it where the key does not apply)
// and rewrites the status line.
SurfaceAction press(Entry &entry, Key key);

} // namespace quarvelle
