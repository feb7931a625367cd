#pragma once

#include "description.h"
#include "entry/keypad.h"
#include "legend.h"
#include "plot/surface.h"

#include <optional>
#include <string>
#include <vector>

namespace quarvelle {

// Runs the keys against the entry and the drawing surface: the whole
// behaviour of the window, without the window.
class Lesson {
public:
    explicit Lesson(Surface &surface)
        : surface_(surface)
    {
    }

    // The window's start-up: the grid, the entry state, the status line.
    void load();

    // Runs one key's command. Returns the coefficient when a graph was drawn.
    std::optional<double> press(Key key);

    const Entry &entry() const { return entry_; }

    // The graphs on the surface since the last clear, oldest first, each once.
    const std::vector<Graph> &graphs() const { return graphs_; }

    // The same graphs numbered, for the lesson panel: emptied by 「消す」.
    const Legend &legend() const { return legend_; }

    // What a screen reader says after the last key, once: the graph just
    // drawn, that the surface was cleared, that the key does not fit where
    // the formula stands, or else the formula as it now reads. Empty only
    // before the first key.
    const std::string &announcement() const { return announcement_; }

private:
    Surface &surface_;
    Entry entry_;
    std::vector<Graph> graphs_;
    Legend legend_;
    std::string announcement_;
};

} // namespace quarvelle
