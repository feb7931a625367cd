#include "lesson_panel.h"

#include "formula_runs.h"
#include "table_of_values.h"

#include <algorithm>

namespace quarvelle {

namespace {

constexpr int keysBottom = keyRowTop.back() + keyHeight;
constexpr int tableWidthAsRows = tableHeadWidth + static_cast<int>(tableXs.size()) * tableCellWidth;
constexpr int tableHeightAsColumns = (1 + static_cast<int>(tableXs.size())) * tableLineHeight;

constexpr int rightWidth = clientWidth + keyGap + panelColumnWidth + windowRightMargin;
constexpr int belowHeight = clientHeight + keyGap + panelBandHeight + windowBottomMargin;

PanelLayout atRight()
{
    const int left = clientWidth + keyGap, width = panelColumnWidth;
    PanelLayout p{};
    p.side = QuitSide::Right;
    p.panel = {left, plotTop, width, keysBottom - plotTop};
    p.key = {left, keyRowTop.back(), keyWidth, keyHeight};
    p.quitKey = {left + keyWidth + keyGap, keyRowTop.back(), keyWidth, keyHeight};
    p.graphsAsRows = false;
    p.tableRoom = (width - tableHeadWidth) / tableCellWidth;
    p.table = {left, p.key.top - keyGap - tableHeightAsColumns, tableHeadWidth + p.tableRoom * tableCellWidth,
               tableHeightAsColumns};
    p.tableMore = {left, p.table.top - tableLineHeight, width, tableLineHeight};
    p.legend = {left, plotTop, width, p.tableMore.top - keyGap - plotTop};
    p.legendRoom = (p.legend.height - tableLineHeight) / legendLineHeight;
    p.legendMore = {left, plotTop + p.legendRoom * legendLineHeight, width, tableLineHeight};
    return p;
}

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
    p.tableRoom = (height - 2 * tableLineHeight) / tableLineHeight;
    p.table = {keysLeft - keyGap - tableWidthAsRows, top, tableWidthAsRows, (1 + p.tableRoom) * tableLineHeight};
    p.tableMore = {p.table.left, p.table.top + p.table.height, tableWidthAsRows, tableLineHeight};
    p.legend = {plotLeft, top, p.table.left - keyGap - plotLeft, height};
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
    const int left = across < 0 ? table.left : table.left + tableHeadWidth + across * tableCellWidth;
    return {left, table.top + (down + 1) * tableLineHeight, across < 0 ? tableHeadWidth : tableCellWidth,
            tableLineHeight};
}

PanelLayout panelLayout(QuitSide side) { return side == QuitSide::Right ? atRight() : below(); }

FullScreenLesson fullScreenWithPanel(int width, int height)
{
    const ScreenSide placed = fullScreenBeside(width, height, rightWidth, belowHeight);
    return {placed.window, panelLayout(placed.side)};
}

RoomLesson placeLessonInRoom(double width, double height, double devicePixelRatio, bool withBar)
{
    const RoomPlacement right = placeBlockInRoom(width, height, devicePixelRatio, withBar, rightWidth, clientHeight);
    const RoomPlacement under = placeBlockInRoom(width, height, devicePixelRatio, withBar, clientWidth, belowHeight);
    if (right.scale >= under.scale)
        return {right, panelLayout(QuitSide::Right)};
    return {under, panelLayout(QuitSide::Below)};
}

} // namespace quarvelle
