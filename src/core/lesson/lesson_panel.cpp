/*
 * Computes where the lesson panel stands beside the window, in layout pixels, and how window and
 * panel together fill a screen or a room. One builder lays out the column at the right, another
 * the band below. For a room, both sides are tried and the larger window wins; if even that is
 * under its own size, a third arrangement puts the column below the window, and is taken only when
 * it enlarges the panel without shrinking the window.
 */
#include "lesson_panel.h"

#include "formula_runs.h"
#include "table_of_values.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quarvelle {

namespace {

constexpr int keysBottom = keyRowTop.back() + keyHeight;
constexpr int tableWidthAsRows = tableHeadWidth + static_cast<int>(tableXs.size()) * tableCellWidth;
// The added line is the header.
constexpr int tableHeightAsColumns = (1 + static_cast<int>(tableXs.size())) * tableLineHeight;

constexpr int rightWidth = clientWidth + keyGap + panelColumnWidth + windowRightMargin;
constexpr int belowHeight = clientHeight + keyGap + panelBandHeight + windowBottomMargin;

// Built from the foot upwards, each box placed from the ones already set: the keys, the table
// above them, its count line, and the legend in whatever height is left. Reordering these
// assignments would read zeros.
PanelLayout atRight()
{
    const int left = clientWidth + keyGap, width = panelColumnWidth;
    PanelLayout p{};
    p.side = QuitSide::Right;
    p.panel = {left, plotTop, width, keysBottom - plotTop};
    p.key = {left, keyRowTop.back(), keyWidth, keyHeight};
    p.quitKey = {left + keyWidth + keyGap, keyRowTop.back(), keyWidth, keyHeight};
    p.graphsAsRows = false;
    // Whole cells only: (210 − 26) / 46 = 4 graphs, which fill the width exactly.
    p.tableRoom = (width - tableHeadWidth) / tableCellWidth;
    p.table = {left, p.key.top - keyGap - tableHeightAsColumns, tableHeadWidth + p.tableRoom * tableCellWidth,
               tableHeightAsColumns};
    p.tableMore = {left, p.table.top - tableLineHeight, width, tableLineHeight};
    p.legend = {left, plotTop, width, p.tableMore.top - keyGap - plotTop};
    // One table line is held back, so the count of older graphs fits under the last full legend
    // line.
    p.legendRoom = (p.legend.height - tableLineHeight) / legendLineHeight;
    p.legendMore = {left, plotTop + p.legendRoom * legendLineHeight, width, tableLineHeight};
    return p;
}

// Built from the right: the keys under the last keypad column, the table left of them, the legend
// in the width that remains.
PanelLayout below()
{
    const int top = clientHeight + keyGap, height = panelBandHeight;
    const int keysLeft = keyColumnLeft.back();
    PanelLayout p{};
    p.side = QuitSide::Below;
    p.panel = {plotLeft, top, keysLeft + keyWidth - plotLeft, height};
    p.key = {keysLeft, top, keyWidth, keyHeight};
    p.quitKey = {keysLeft, top + keyHeight + keyGap, keyWidth, keyHeight};
    p.graphsAsRows = true;
    // Two lines are set aside, for the header and the count: (132 − 40) / 20 = 4 rows.
    p.tableRoom = (height - 2 * tableLineHeight) / tableLineHeight;
    p.table = {keysLeft - keyGap - tableWidthAsRows, top, tableWidthAsRows, (1 + p.tableRoom) * tableLineHeight};
    p.tableMore = {p.table.left, p.table.top + p.table.height, tableWidthAsRows, tableLineHeight};
    p.legend = {plotLeft, top, p.table.left - keyGap - plotLeft, height};
    // (132 − 20) / 36 = 3 lines, so the count starts 108 below the top and ends at 128, inside the
    // band.
    p.legendRoom = (height - tableLineHeight) / legendLineHeight;
    p.legendMore = {plotLeft, top + p.legendRoom * legendLineHeight, p.legend.width, tableLineHeight};
    return p;
}

} // namespace

Box PanelLayout::legendLine(int i) const
{
    return {legend.left, legend.top + i * legendLineHeight, legend.width, legendLineHeight};
}

Box PanelLayout::tableCell(int graph, int x) const
{
    // Along the graphs and along x, from the header (−1) on.
    const int across = graphsAsRows ? x : graph, down = graphsAsRows ? graph : x;
    // Graph 2 at x 0 stands 26 + 2 × 46 = 118 right of the table's edge and 20 down in the column,
    // but 26 right and 60 down in the band.
    const int left = across < 0 ? table.left : table.left + tableHeadWidth + across * tableCellWidth;
    return {left, table.top + (down + 1) * tableLineHeight, across < 0 ? tableHeadWidth : tableCellWidth,
            tableLineHeight};
}

PanelLayout panelLayout(QuitSide side) { return side == QuitSide::Right ? atRight() : below(); }

Extent lessonBlock(QuitSide side)
{
    return side == QuitSide::Right ? Extent{rightWidth, clientHeight} : Extent{clientWidth, belowHeight};
}

FullScreenLesson fullScreenWithPanel(int width, int height)
{
    const ScreenSide placed = fullScreenBeside(width, height, rightWidth, belowHeight);
    return {placed.window, panelLayout(placed.side)};
}

namespace {

RoomLesson scaledWithWindow(const RoomPlacement &window, QuitSide side)
{
    // The panel shares the window's scale and origin, as its boxes are already in the window's
    // layout pixels.
    return {window, panelLayout(side), window.scale, window.left, window.top, false};
}

// The column below the window at its own size, or as near as the room
// allows; nothing when that would not leave the window as large as `than`
// or give the panel a larger type.
std::optional<RoomLesson> columnBelow(double width, double height, double devicePixelRatio, bool withBar,
                                      double barDepth, const RoomLesson &than)
{
    const PanelLayout column = panelLayout(QuitSide::Right);
    const double below = keyGap + column.panel.height; // at the column's own size
    double scale = than.window.scale;
    RoomPlacement window{};
    int blockHeight = clientHeight;
    // The block's height in layout pixels depends on the scale it is placed at.
    for (int round = 0; round < 3 && scale > 0; ++round) {
        // The column keeps its own size in the room, so it takes more layout pixels the smaller
        // the scale: twice as many at 0.5. A taller block may in turn lower the scale, hence the
        // repeated rounds; the loop's test keeps the division from a zero scale.
        blockHeight = clientHeight + static_cast<int>(std::ceil(below / scale));
        window = placeBlockInRoom(width, height, devicePixelRatio, withBar, clientWidth, blockHeight, barDepth);
        scale = window.scale;
    }
    if (scale <= 0)
        return std::nullopt;
    // Measured from the block last placed, so the panel fits it even if the rounds have not
    // settled; never above its own size.
    const double panelScale = std::min(1.0, (blockHeight - clientHeight - keyGap) * scale / column.panel.height);
    const bool fits = column.panel.width * panelScale <= (clientWidth - plotLeft) * scale;
    // The tolerance lets a scale that differs only by floating-point rounding count as equal.
    if (!fits || scale < than.window.scale - 1e-9 || panelScale <= than.panelScale)
        return std::nullopt;
    // The column's boxes keep their coordinates from the right-hand layout, so the offsets
    // subtract the panel's scaled corner to bring it under the plane's left edge.
    return RoomLesson{window,
                      column,
                      panelScale,
                      window.left + plotLeft * scale - column.panel.left * panelScale,
                      window.top + (clientHeight + keyGap) * scale - column.panel.top * panelScale,
                      true};
}

} // namespace

RoomLesson placeLessonInRoom(double width, double height, double devicePixelRatio, bool withBar, double barDepth)
{
    const RoomPlacement right =
        placeBlockInRoom(width, height, devicePixelRatio, withBar, rightWidth, clientHeight, barDepth);
    const RoomPlacement under =
        placeBlockInRoom(width, height, devicePixelRatio, withBar, clientWidth, belowHeight, barDepth);
    // A tie goes to the right.
    const RoomLesson best = right.scale >= under.scale ? scaledWithWindow(right, QuitSide::Right)
                                                       : scaledWithWindow(under, QuitSide::Below);
    // Here the panel is at its own size or larger, which the column, capped at 1, could not beat.
    if (best.window.scale >= 1)
        return best;
    return columnBelow(width, height, devicePixelRatio, withBar, barDepth, best).value_or(best);
}

} // namespace quarvelle
