#pragma once

#include "lesson/lesson.h"
#include "lesson/lesson_panel.h"
#include "lesson/table_of_values.h"

#include <QFont>
#include <QWidget>

#include <utility>
#include <vector>

namespace quarvelle {

// A part of the lesson panel beside the full-screen window: drawn from the
// core's boxes, placed and scaled with the window, over the window's green.
class PanelPartView : public QWidget {
    Q_OBJECT
public:
    PanelPartView(const Lesson &lesson, QWidget *parent);

    const Lesson &lesson() const { return lesson_; }
    const PanelLayout &layout() const { return layout_; }
    void place(const Placement &placement, const PanelLayout &layout);
    // A layout box of the window in this widget's coordinates.
    QRect at(Box box) const;

    // After a key, with `before` graphs in the legend before it: drawn again
    // where that changed what is shown; only the new graph's place where one
    // was added and the rest stay where they were.
    void legendChanged(std::size_t before);

protected:
    virtual Box boxIn(const PanelLayout &layout) const = 0;
    // How many of `total` graphs are shown, and the place of the shown one `index`.
    virtual LatestShown shownOf(int total) const = 0;
    virtual QRect graphPlace(int index) const = 0;
    QFont fontOf(double points) const;

private:
    const Lesson &lesson_;
    Placement placement_;
    // The panel's few type sizes, made once for each placement.
    mutable std::vector<std::pair<double, QFont>> fonts_;
    PanelLayout layout_{};
};

// Every graph since the last 「消す」: its number and its formula as a
// textbook writes it, in its colour; the latest where not all have room.
class LegendView final : public PanelPartView {
    Q_OBJECT
public:
    using PanelPartView::PanelPartView;
    LatestShown shown() const { return shownOf(static_cast<int>(lesson().legend().size())); }

protected:
    Box boxIn(const PanelLayout &layout) const override { return layout.legend; }
    LatestShown shownOf(int total) const override { return latestShown(total, layout().legendRoom); }
    QRect graphPlace(int index) const override { return at(layout().legendLine(index)); }
    void paintEvent(QPaintEvent *event) override;
};

// The table of values: y at x = −3 … 3 for the latest graphs, headed by
// their numbers, in their colours.
class TableView final : public PanelPartView {
    Q_OBJECT
public:
    using PanelPartView::PanelPartView;
    TableOfValues table() const { return tableOfValues(lesson().legend(), layout().tableRoom); }

protected:
    Box boxIn(const PanelLayout &layout) const override;
    LatestShown shownOf(int total) const override { return latestShown(total, layout().tableRoom); }
    QRect graphPlace(int index) const override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace quarvelle
