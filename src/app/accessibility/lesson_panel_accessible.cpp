/*
 * Presents the legend and the table of values to the accessibility bridge as trees whose items
 * have no widgets behind them. lessonPanelAccessibleFor makes a part for a matching widget; the
 * part numbers its children, and child() turns an index into a row and column that item() resolves
 * to a kept interface. An item stores nothing but its part and place, and asks the part for its
 * text, role and rectangle at each call, so a changed lesson needs no refresh here. Items point
 * back to their part without owning it, so the part removes them when it goes.
 */
#include "app/accessibility/lesson_panel_accessible.h"

#include "app/window/lesson_panel_view.h"

#include <QAccessibleWidget>

#include <map>
#include <utility>

namespace quarvelle {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An item of the list or a cell of the table: no object of its own, read
// from the panel as it is now. Made once for each place and kept, as the
// accessibility bridge keeps the ids it has handed out.
class ItemAccessible;

// What a part of the panel offers its items: their texts and places.
class PartAccessible : public QAccessibleWidget {
public:
    PartAccessible(PanelPartView *view, QAccessible::Role role)
        : QAccessibleWidget(view, role)
    {
    }
    // Each item holds a plain pointer to this part, so an item left in the accessibility cache
    // would go on calling a destroyed object. Deleting by id both frees the interface and drops
    // its cache entry.
    ~PartAccessible() override
    {
        for (const auto &[place, id] : items_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Rows and columns count from 0; the table also passes −1 for its headers, the legend uses
    // column 0 alone.
    virtual QString itemText(int row, int column, QAccessible::Text kind) const = 0;
    virtual QAccessible::Role itemRole(int row, int column) const = 0;
    virtual QRect itemRect(int row, int column) const = 0;
    // Whether the place still holds an item.
    virtual bool holds(int row, int column) const = 0;
    virtual int indexOfItem(int row, int column) const = 0;

    // Gives the one interface of a place, made on first request, or null where holds() says no.
    // The cache keeps ownership, so callers must not delete the result.
    QAccessibleInterface *item(int row, int column) const;

protected:
    // The cast is sound because the constructor accepts nothing but a PanelPartView. The widget
    // must still be alive, as its data is read through this reference.
    const PanelPartView &view() const { return *static_cast<const PanelPartView *>(object()); }

private:
    // Mutable because items are made while const queries such as child() are being answered.
    mutable std::map<std::pair<int, int>, QAccessible::Id> items_;
};

// One class serves both parts: list entries of the legend and cells or headers of the table. What
// differs between them is asked of the part.
class ItemAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ItemAccessible(const PartAccessible *part, int row, int column)
        : part_(part)
        , row_(row)
        , column_(column)
    {
    }

    bool isValid() const override { return part_->holds(row_, column_); }
    // With no object behind it, the toolkit cannot find this interface by object, which is why
    // item() registers it explicitly.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return part_->window(); }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // The toolkit's signature wants a non-const pointer, while items are made from const methods
    // of the part.
    QAccessibleInterface *parent() const override { return const_cast<PartAccessible *>(part_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override { return part_->itemText(row_, column_, kind); }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override { return part_->itemRect(row_, column_); }
    QAccessible::Role role() const override { return part_->itemRole(row_, column_); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // An item outlives its place when the lesson shrinks, since it stays registered; until the
        // place is filled again it reports itself invisible.
        s.invisible = !isValid();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only items of the table offer the cell interface; for a legend entry the answer is null.
        // The cast matters because the result is a void pointer: the second base has its own
        // address within the object, and returning plain this would hand out the wrong one.
        return type == QAccessible::TableCellInterface && part_->role() == QAccessible::Table
            ? static_cast<QAccessibleTableCellInterface *>(this)
            : nullptr;
    }

    // A cell of the table: its row is its graph, its column its x; the
    // headers stand in row or column −1.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        // The cell at row 2, column 3 is headed by the item at row −1, column 3. A row header at
        // row 2 gets the corner, (−1, −1), and items already in the header row get an empty list.
        return row_ < 0 ? QList<QAccessibleInterface *>{} : QList<QAccessibleInterface *>{part_->item(-1, column_)};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        return column_ < 0 ? QList<QAccessibleInterface *>{} : QList<QAccessibleInterface *>{part_->item(row_, -1)};
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    const PartAccessible *part_;
    int row_, column_;
};

QAccessibleInterface *PartAccessible::item(int row, int column) const
{
    // Asked before the look-up, so a place that has gone gives null even though its interface is
    // still kept; should the place return, the same interface is handed out again.
    if (!holds(row, column))
        return nullptr;
    const auto place = std::make_pair(row, column);
    auto found = items_.find(place);
    // Registering hands the new interface to the toolkit's cache, and the map remembers just the
    // id.
    if (found == items_.end())
        found = items_.emplace(place, QAccessible::registerAccessibleInterface(new ItemAccessible(this, row, column)))
                    .first;
    return QAccessible::accessibleInterface(found->second);
}

// Accessible rectangles are in screen coordinates. Only the corner is mapped; the size carries
// over unchanged.
QRect onScreen(const QWidget &view, QRect local) { return QRect(view.mapToGlobal(local.topLeft()), local.size()); }

// The legend: an item per graph it shows, then the count of those left out.
class LegendAccessible final : public PartAccessible {
public:
    explicit LegendAccessible(LegendView *view)
        : PartAccessible(view, QAccessible::List)
    {
    }

    int childCount() const override
    {
        const LatestShown shown = legend().shown();
        // The line for the left-out graphs counts as one more child. With 12 entries, first at 4
        // and some left out, this gives 12 − 4 + 1 = 9.
        return static_cast<int>(legend().lesson().legend().size()) - shown.first + (shown.more > 0 ? 1 : 0);
    }
    QAccessibleInterface *child(int index) const override { return item(index, 0); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Comparing pointers works because item() returns the same interface for a place each
        // time.
        for (int i = 0; i < childCount(); ++i)
            if (item(i, 0) == child)
                return i;
        return -1;
    }

    QString itemText(int row, int, QAccessible::Text kind) const override
    {
        const LatestShown shown = legend().shown();
        const Legend &entries = legend().lesson().legend();
        // Rows count from the first entry shown. With first at 4 and 12 entries, row 7 is entry
        // 11, the last, while row 8 gives 12, past the end, and so is the line for those left out.
        const std::size_t at = static_cast<std::size_t>(shown.first + row);
        if (at >= entries.size())
            return kind == QAccessible::Name ? qs(moreText(shown.more)) : QString();
        if (kind == QAccessible::Name)
            return qs(entries[at].spoken);
        if (kind == QAccessible::Description)
            return qs(tableRow(entries[at]).spokenValues);
        return QString();
    }
    QAccessible::Role itemRole(int, int) const override { return QAccessible::ListItem; }
    QRect itemRect(int row, int) const override
    {
        const LatestShown shown = legend().shown();
        const PanelLayout &p = legend().layout();
        // The same test as in itemText, so that the text and the rectangle of a row speak of the
        // same line.
        const bool more = shown.first + row >= static_cast<int>(legend().lesson().legend().size());
        return onScreen(legend(), legend().at(more ? p.legendMore : p.legendLine(row)));
    }
    bool holds(int row, int column) const override { return column == 0 && row >= 0 && row < childCount(); }
    int indexOfItem(int row, int) const override { return row; }

private:
    const LegendView &legend() const { return static_cast<const LegendView &>(view()); }
};

// The table of values, a row per graph it shows: its children are the
// column headers, then each row's header and cells.
class TableAccessible final : public PartAccessible, public QAccessibleTableInterface {
public:
    explicit TableAccessible(TableView *view)
        : PartAccessible(view, QAccessible::Table)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Other interface types are left to the base class; answering null for them here would
        // hide what the widget's own interface offers.
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this)
                                                   : PartAccessible::interface_cast(type);
    }

    // One extra row and one extra column hold the headers. With 3 graphs and 5 x values there
    // would be 4 × 6 = 24 children.
    int childCount() const override { return (rows() + 1) * (columns() + 1); }
    QAccessibleInterface *child(int index) const override
    {
        const int across = columns() + 1;
        // Children run row by row from the corner. With 6 across, index 0 is (−1, −1) and index 8
        // is row 8 / 6 − 1 = 0, column 8 % 6 − 1 = 1. An index past the last child gives a row
        // that holds() refuses, hence null.
        return index < 0 ? nullptr : item(index / across - 1, index % across - 1);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }

    QString itemText(int row, int column, QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QString();
        const TableOfValues values = table().table();
        // Headers are settled before any indexing, since −1 cast to an unsigned index would reach
        // far outside the lists.
        if (row < 0)
            return column < 0 ? qs(values.header.corner)
                              : qs(values.header.xs[static_cast<std::size_t>(column)].spoken);
        const TableRow &r = values.rows[static_cast<std::size_t>(row)];
        return column < 0 ? qs(r.spoken) : qs(r.ys[static_cast<std::size_t>(column)].spoken);
    }
    QAccessible::Role itemRole(int row, int column) const override
    {
        // The row is tested first, so the corner counts as a column header.
        if (row < 0)
            return QAccessible::ColumnHeader;
        return column < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QRect itemRect(int row, int column) const override
    {
        return onScreen(table(), table().at(table().layout().tableCell(row, column)));
    }
    // Where not every graph has a row: how many are left out.
    QString text(QAccessible::Text kind) const override
    {
        const int more = table().table().more;
        if (kind == QAccessible::Description && more > 0)
            return qs(moreText(more));
        return PartAccessible::text(kind);
    }
    bool holds(int row, int column) const override
    {
        return row >= -1 && row < rows() && column >= -1 && column < columns();
    }
    // The inverse of child(): with 6 across, row 0, column 1 gives 1 × 6 + 1 + 1 = 8.
    int indexOfItem(int row, int column) const override { return (row + 1) * (columns() + 1) + column + 1; }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Headers are refused here though item() would give them: in the table interface rows and
        // columns start at 0, and headers are reached through child() or a cell's header lists.
        return row >= 0 && column >= 0 ? item(row, column) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return itemText(-1, column, QAccessible::Name); }
    QString rowDescription(int row) const override { return itemText(row, -1, QAccessible::Name); }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to update, as counts and texts are read from the panel at each call and items are
    // kept by place, not by content.
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    const TableView &table() const { return static_cast<const TableView &>(view()); }
    int rows() const { return static_cast<int>(table().table().rows.size()); }
    static int columns() { return static_cast<int>(tableXs.size()); }
};

} // namespace

// The class name decides the type, and the unchecked casts rely on it matching the object. The
// caller receives a new interface at each matching call.
QAccessibleInterface *lessonPanelAccessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(LegendView::staticMetaObject.className()))
        return new LegendAccessible(static_cast<LegendView *>(object));
    if (className == QLatin1String(TableView::staticMetaObject.className()))
        return new TableAccessible(static_cast<TableView *>(object));
    return nullptr;
}

} // namespace quarvelle
