/*
 * Places and paints the two parts of the lesson panel, the legend and the table, from boxes the
 * core lays out for the window. place() comes first, since the boxes and fonts are worked out from
 * the placement and layout it stores. After a key, legendChanged() repaints as little as it can,
 * and each paintEvent() reads the lesson afresh instead of keeping a copy. The subclasses say
 * which box they fill, which graphs have room and where each one stands; the base class turns that
 * into geometry and repaints.
 */
#include "app/window/lesson_panel_view.h"

#include "app/window/fonts.h"
#include "lesson/formula_runs.h"

#include <QPaintEvent>
#include <QPainter>

namespace quarvelle {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor qColor(Rgb c) { return QColor(c.red, c.green, c.blue); }

QRect rectOf(Box box) { return {box.left, box.top, box.width, box.height}; }

// The smallest box that holds both, any gap between them included: {10, 20, 30, 40} and {50, 10,
// 20, 20} give left 10, top 10, width 70 - 10 = 60 and height 60 - 10 = 50.
Box unite(Box a, Box b)
{
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
}

} // namespace

PanelPartView::PanelPartView(const Lesson &lesson, QWidget *parent)
    : QWidget(parent)
    , lesson_(lesson)
{
    // Its own green, so that the window need not be painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelPartView::place(const Placement &placement, const PanelLayout &layout)
{
    // Compared before placement_ is overwritten. The fonts depend on the placement alone, so a new
    // layout at the same placement keeps them.
    if (placement != placement_)
        fonts_.clear();
    placement_ = placement;
    layout_ = layout;
    setGeometry(rectOf(placement_.place(boxIn(layout_))));
    // setGeometry() need not cause a paint when the rectangle stays the same, though the layout
    // inside it may differ.
    update();
}

// Each box placed on its own, as the window's parts are: its edges then
// round as theirs do.
QRect PanelPartView::at(Box box) const { return rectOf(placement_.place(box)).translated(-pos()); }

QFont PanelPartView::fontOf(double points) const
{
    for (const auto &[size, font] : fonts_)
        if (size == points)
            return font;
    fonts_.emplace_back(points, proportionalGothicFont(placement_.fontPixels(points)));
    return fonts_.back().second;
}

void PanelPartView::legendChanged(std::size_t before)
{
    const std::size_t now = lesson().legend().size();
    if (now == before)
        return;
    const LatestShown was = shownOf(static_cast<int>(before)), is = shownOf(static_cast<int>(now));
    // From 2 to 3 graphs, with the first shown still 0, only place 3 - 1 - 0 = 2 is painted. Where
    // the first shown moves, the graphs shift to other places and the whole part is painted.
    if (now == before + 1 && was.first == is.first)
        update(graphPlace(static_cast<int>(now) - 1 - is.first));
    else
        update();
}

void LegendView::paintEvent(QPaintEvent *event)
{
    const Legend &legend = lesson().legend();
    const LatestShown lines = shown();
    QPainter painter(this);
    // The widget is opaque to Qt, which erases nothing beforehand, so this fill has to come before
    // any text.
    painter.fillRect(event->rect(), qColor(windowBackground));
    for (int i = lines.first; i < static_cast<int>(legend.size()); ++i) {
        const LegendEntry &entry = legend[static_cast<std::size_t>(i)];
        if (!event->rect().intersects(graphPlace(i - lines.first)))
            continue;
        const FormulaRuns runs = formulaRuns(entry.mark, entry.formula, layout().legendLine(i - lines.first));
        painter.setPen(qColor(entry.colour));
        for (const TextRun &run : runs.texts) {
            painter.setFont(fontOf(run.pointSize));
            painter.drawText(at(run.box), Qt::AlignCenter, qs(run.text));
        }
        if (runs.hasBar)
            painter.fillRect(at(runs.bar), qColor(entry.colour));
    }
    if (lines.more > 0) {
        painter.setPen(Qt::black);
        painter.setFont(fontOf(tablePointSize));
        painter.drawText(at(layout().legendMore), Qt::AlignLeft | Qt::AlignVCenter, qs(moreText(lines.more)));
    }
}

Box TableView::boxIn(const PanelLayout &layout) const { return unite(layout.table, layout.tableMore); }

// The graph's number and its values, a row or a column.
QRect TableView::graphPlace(int index) const
{
    // Index -1 is the cell with the graph's number, so uniting it with the last value's cell
    // covers those between.
    return at(unite(layout().tableCell(index, -1), layout().tableCell(index, static_cast<int>(tableXs.size()) - 1)));
}

void TableView::paintEvent(QPaintEvent *event)
{
    const TableOfValues values = table();
    QPainter painter(this);
    painter.fillRect(event->rect(), qColor(windowBackground));
    painter.setFont(fontOf(tablePointSize));
    const auto cell = [&](int graph, int x, std::string_view text, QColor colour) {
        const QRect box = at(layout().tableCell(graph, x));
        painter.setPen(QColor(Qt::black));
        // With a one-pixel pen drawRect() reaches one pixel past the width and height given; the
        // shrunk box keeps the outline inside the cell.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, qs(text));
    };
    cell(-1, -1, values.header.corner, Qt::black);
    for (int x = 0; x < static_cast<int>(tableXs.size()); ++x)
        cell(-1, x, values.header.xs[static_cast<std::size_t>(x)].text, Qt::black);
    for (int g = 0; g < static_cast<int>(values.rows.size()); ++g) {
        if (!event->rect().intersects(graphPlace(g)))
            continue;
        const TableRow &row = values.rows[static_cast<std::size_t>(g)];
        cell(g, -1, row.mark, qColor(row.colour));
        for (int x = 0; x < static_cast<int>(tableXs.size()); ++x)
            cell(g, x, row.ys[static_cast<std::size_t>(x)].text, qColor(row.colour));
    }
    if (values.more > 0) {
        painter.setPen(Qt::black);
        painter.drawText(at(layout().tableMore), Qt::AlignLeft | Qt::AlignVCenter, qs(moreText(values.more)));
    }
}

} // namespace quarvelle
