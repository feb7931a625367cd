// The lesson panel beside the window: its place in a full screen and in the
// page's room, its parts, its key, and that what it must hold fits.
#include "lesson/lesson_panel.h"
#include "entry/key_order.h"
#include "lesson/formula_runs.h"
#include "lesson/layout.h"
#include "lesson/panel_key.h"
#include "lesson/table_of_values.h"
#include "lesson/text_extent.h"
#include "support/keyed_lesson.h"

#include <doctest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

bool inside(Box inner, Box outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width
        && inner.top + inner.height <= outer.top + outer.height;
}

// Every part of the panel, and every line and cell of it, in its place.
std::vector<Box> partsOf(const PanelLayout &p)
{
    std::vector<Box> parts{p.key, p.quitKey, p.legend, p.table, p.tableMore};
    return parts;
}

void checkLayout(const PanelLayout &p)
{
    CHECK(p.key.width == keyWidth);
    CHECK(p.key.height == keyHeight);
    CHECK(p.quitKey.width == keyWidth);
    CHECK(p.quitKey.height == keyHeight);
    const std::vector<Box> parts = partsOf(p);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        CAPTURE(i);
        CHECK(inside(parts[i], p.panel));
        CHECK_FALSE(overlaps(parts[i], {0, 0, clientWidth, clientHeight}));
        for (std::size_t k = i + 1; k < parts.size(); ++k)
            CHECK_FALSE(overlaps(parts[i], parts[k]));
    }
    // The legend's lines and its count, in the legend.
    CHECK(p.legendRoom >= 3);
    for (int i = 0; i < p.legendRoom; ++i) {
        CHECK(inside(p.legendLine(i), p.legend));
        CHECK_FALSE(overlaps(p.legendLine(i), p.legendMore));
    }
    CHECK(inside(p.legendMore, p.legend));
    // The table's cells, headers and corner, in the table, none over another.
    CHECK(p.tableRoom >= 2);
    std::vector<Box> cells;
    for (int graph = -1; graph < p.tableRoom; ++graph)
        for (int x = -1; x < static_cast<int>(tableXs.size()); ++x)
            cells.push_back(p.tableCell(graph, x));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        CHECK(inside(cells[i], p.table));
        for (std::size_t k = i + 1; k < cells.size(); ++k)
            CHECK_FALSE(overlaps(cells[i], cells[k]));
    }
    // A row per graph, or a column: the graph's cells side by side or one under another.
    const Box first = p.tableCell(0, 0), next = p.tableCell(0, 1);
    CHECK((p.graphsAsRows ? next.top == first.top : next.left == first.left));
}

} // namespace

TEST_CASE("the panel's parts, at the right and below")
{
    for (QuitSide side : {QuitSide::Right, QuitSide::Below}) {
        CAPTURE(static_cast<int>(side));
        const PanelLayout p = panelLayout(side);
        CHECK(p.side == side);
        checkLayout(p);
        const Box graph = keyBox(keySpecOf(Key::Graph));
        if (side == QuitSide::Right) {
            // Level with 「グラフ」, the panel's key first as Tab reaches it.
            CHECK(p.key.top == graph.top);
            CHECK(p.quitKey.top == graph.top);
            CHECK(p.key.left < p.quitKey.left);
            CHECK_FALSE(p.graphsAsRows);
        } else {
            CHECK(p.key.left == graph.left);
            CHECK(p.quitKey.left == graph.left);
            CHECK(p.key.top < p.quitKey.top);
            CHECK(p.graphsAsRows);
        }
    }
}

TEST_CASE("what the panel holds fits its lines and cells")
{
    const KeyedLesson keyed(everyFormulaScript());
    const Legend &legend = keyed.lesson.legend();
    REQUIRE(legend.size() == 162);
    const int tablePixels = pixelsForPoints(tablePointSize);
    for (QuitSide side : {QuitSide::Right, QuitSide::Below}) {
        const PanelLayout p = panelLayout(side);
        for (const LegendEntry &entry : legend) {
            CAPTURE(entry.text);
            CHECK(formulaRunsWidth(entry.mark, entry.formula) <= p.legend.width);
            for (const TableCell &cell : tableRow(entry).ys)
                CHECK(textWidthFor(cell.text, tablePixels) <= tableCellWidth);
            CHECK(textWidthFor(entry.mark, tablePixels) <= tableHeadWidth);
        }
        CHECK(textWidthFor(moreText(999), tablePixels) <= p.tableMore.width);
        CHECK(textWidthFor(moreText(999), pixelsForPoints(legendPointSize)) <= p.legendMore.width);
        // With room for a key's border and padding.
        CHECK(textWidthFor(panelShowCaption, pixelsForPoints(panelKeyPointSize)) <= keyWidth - 8);
        CHECK(textWidthFor(panelHideCaption, pixelsForPoints(panelKeyPointSize)) <= keyWidth - 8);
    }
}

// Boards, a school laptop, a square monitor, small and odd screens: the
// panel, the quit key and the window in the screen, none over another, and
// the window made only a little smaller than with 「終了」 alone.
TEST_CASE("the full screen with the panel and 「終了」 beside the window")
{
    struct Case {
        int width, height;
        QuitSide side;
        double atLeast; // of the window's scale beside 「終了」 alone
    };
    const Case cases[] = {
        {1920, 1080, QuitSide::Right, 0.89},
        {3840, 2160, QuitSide::Right, 0.89},
        {1366, 768, QuitSide::Right, 0.89},
        {1280, 1024, QuitSide::Below, 0.9},
        {1080, 1920, QuitSide::Below, 1.0},
        {2560, 1080, QuitSide::Right, 1.0},
        {800, 600, QuitSide::Below, 0.8},
        {clientWidth, clientHeight, QuitSide::Right,
         0.8}, // a screen no larger than the window   {1024, 768, QuitSide::Below, 0.8},
    };
    for (const Case &c : cases) {
        CAPTURE(c.width);
        CAPTURE(c.height);
        const FullScreenLesson full = fullScreenWithPanel(c.width, c.height);
        CHECK(full.panel.side == c.side);
        const double alone = fullScreenInto(c.width, c.height).window.scale;
        CHECK(full.window.scale <= alone);
        CHECK(full.window.scale >= c.atLeast * alone);
        const Box screen{0, 0, c.width, c.height};
        const Box window = full.window.client();
        CHECK(inside(window, screen));
        CHECK(inside(full.window.place(full.panel.panel), screen));
        CHECK_FALSE(overlaps(full.window.place(full.panel.panel), window));
        for (const Box &part : partsOf(full.panel))
            CHECK(inside(full.window.place(part), screen));
    }
    // The four graphs of a lesson on the board: every one in the legend and the table.
    CHECK(fullScreenWithPanel(1920, 1080).panel.legendRoom >= 4);
    CHECK(fullScreenWithPanel(1920, 1080).panel.tableRoom >= 4);
    CHECK(fullScreenWithPanel(1280, 1024).panel.tableRoom >= 4);
}

TEST_CASE("the page's room with the panel beside the window and the bar beside both")
{
    struct Room {
        double width, height, ratio;
        bool bar;
    };
    const Room rooms[] = {
        {1280, 800, 1, true},    {1920, 1080, 1, true},   {390, 844, 3, true},     {844, 390, 3, true},
        {800, 1280, 1.25, true}, {1366, 768, 1.1, false}, {3840, 2160, 1.5, true}, {360, 640, 2, true},
        {640, 360, 2, true},     {320, 400, 2, true},
    };
    for (const Room &room : rooms) {
        CAPTURE(room.width);
        CAPTURE(room.height);
        const RoomLesson at = placeLessonInRoom(room.width, room.height, room.ratio, room.bar);
        const RoomPlacement &w = at.window;
        checkLayout(at.panel);
        // As placeInRoom places the window: its surface on whole device pixels.
        const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
        CHECK(whole(plotSide * w.scale * room.ratio));
        CHECK(whole((w.left + plotLeft * w.scale) * room.ratio));
        CHECK(whole((w.top + plotTop * w.scale) * room.ratio));
        // The window and every part of the panel within the room's margin,
        // clear of the bar, the panel off the window.
        const double reserved = room.bar ? barThickness + barGap : 0;
        const double right = w.bar == BarSide::Right ? reserved : 0, below = w.bar == BarSide::Bottom ? reserved : 0;
        const double slack = 0.5 / room.ratio + 1e-9;
        struct Placed {
            double left, top, right, bottom;
        };
        const auto panelBox = [&](Box b) {
            return Placed{at.panelLeft + b.left * at.panelScale, at.panelTop + b.top * at.panelScale,
                          at.panelLeft + (b.left + b.width) * at.panelScale,
                          at.panelTop + (b.top + b.height) * at.panelScale};
        };
        const Placed window{w.left, w.top, w.left + clientWidth * w.scale, w.top + clientHeight * w.scale};
        std::vector<Placed> placed{window};
        for (const Box &part : partsOf(at.panel))
            placed.push_back(panelBox(part));
        for (const Placed &p : placed) {
            CHECK(p.left >= roomMargin - slack);
            CHECK(p.top >= roomMargin - slack);
            CHECK(p.right <= room.width - roomMargin - right + slack);
            CHECK(p.bottom <= room.height - roomMargin - below + slack);
        }
        const Placed panel = panelBox(at.panel.panel);
        CHECK((panel.left >= window.right || panel.top >= window.bottom));
        // Never smaller than the window it stands beside, and at its own size at most.
        CHECK(at.panelScale >= w.scale - 1e-9);
        CHECK(at.panelScale <= std::max(1.0, w.scale));
        CHECK(at.columnBelow == (at.panelScale > w.scale + 1e-9));
        // Smaller than the window alone, as the panel takes its room.
        CHECK(w.scale <= placeInRoom(room.width, room.height, room.ratio, room.bar).scale);
    }
}

// A phone upright: the window as large as alone, and the panel's column
// below it near its own size rather than a band at half of it.
TEST_CASE("on a narrow room the column stands below the window at its own size")
{
    for (const double width : {390.0, 360.0}) {
        CAPTURE(width);
        const RoomLesson at = placeLessonInRoom(width, 844, 3, true);
        CHECK(at.columnBelow);
        CHECK(at.panel.side == QuitSide::Right);
        CHECK(at.window.scale == doctest::Approx(placeInRoom(width, 844, 3, true).scale));
        CHECK(at.panelScale > 0.95);
        CHECK(at.panel.legendRoom >= 4);
        CHECK(at.panelTop + at.panel.panel.top * at.panelScale >= at.window.top + clientHeight * at.window.scale);
    }
    // Where the window has its own size or more, the panel goes with it.
    const RoomLesson laptop = placeLessonInRoom(1280, 800, 1, true);
    CHECK_FALSE(laptop.columnBelow);
    CHECK(laptop.panelScale == laptop.window.scale);
}

TEST_CASE("the panel's key: its caption and name say what it will do, Tab reaches it after 「グラフ」")
{
    CHECK(panelShownAtStart);
    CHECK(panelKeyCaption(true) == "式を隠す");
    CHECK(panelKeyCaption(false) == "式を表示");
    CHECK(panelKeyName(true) == panelKeyCaption(true));
    CHECK(panelKeyName(false) == panelKeyCaption(false));
    CHECK(besideKeysFollow == keyFocusOrder.back());
    CHECK(fullScreenTabOrder.front() == BesideKey::LessonPanel);
    CHECK(fullScreenTabOrder.back() == BesideKey::Quit);
    CHECK(roomTabOrder.front() == BesideKey::LessonPanel);
    CHECK(roomTabOrder.back() == BesideKey::FullScreen);
}

TEST_CASE("a formula's runs as a textbook writes it")
{
    const Box line{100, 50, 200, legendLineHeight};
    struct Case {
        const char *keys;
        std::vector<std::string> texts;
        bool bar;
    };
    const Case cases[] = {
        {"y2xg", {"①", "y = ", "2", "x", "2"}, false},
        {"yxg", {"①", "y = ", "x", "2"}, false},
        {"y-2/1xg", {"①", "y = ", "−", "1", "2", "x", "2"}, true},
    };
    for (const Case &c : cases) {
        CAPTURE(c.keys);
        const KeyedLesson keyed(c.keys);
        const LegendEntry &entry = keyed.lesson.legend().front();
        const FormulaRuns runs = formulaRuns(entry.mark, entry.formula, line);
        std::vector<std::string> texts;
        for (const TextRun &run : runs.texts) {
            texts.push_back(run.text);
            CHECK(inside(run.box, line));
        }
        CHECK(texts == c.texts);
        CHECK(runs.hasBar == c.bar);
        CHECK(runs.texts.back().box.left + runs.texts.back().box.width
              == line.left + formulaRunsWidth(entry.mark, entry.formula));
        // The raised 2: in the line's upper half, in the smaller type.
        const TextRun &exponent = runs.texts.back();
        CHECK(exponent.box.top + exponent.box.height <= line.top + line.height / 2);
        CHECK(exponent.pointSize < runs.texts[1].pointSize);
        if (c.bar) {
            // Numerator over the bar over the denominator, one column.
            const Box numerator = runs.texts[3].box, denominator = runs.texts[4].box;
            CHECK(numerator.left == denominator.left);
            CHECK(numerator.left == runs.bar.left);
            CHECK(numerator.top + numerator.height <= runs.bar.top);
            CHECK(runs.bar.top + runs.bar.height <= denominator.top);
            CHECK(inside(runs.bar, line));
        } else {
            // Left to right, none over another.
            for (std::size_t i = 1; i < runs.texts.size(); ++i)
                CHECK(runs.texts[i].box.left >= runs.texts[i - 1].box.left + runs.texts[i - 1].box.width);
        }
    }
}

// No screen or room to speak of: a placement still, finite, never a
// negative scale, the window at the corner at the most.
TEST_CASE("the panel's places on screens and rooms with no space")
{
    for (int side : {0, 1, -5, 40}) {
        CAPTURE(side);
        const FullScreenLesson full = fullScreenWithPanel(side, side);
        CHECK(full.window.scale >= 0);
        CHECK(full.window.originX >= 0);
        CHECK(full.window.originY >= 0);
        const RoomLesson room = placeLessonInRoom(side, side, 2, true);
        CHECK(room.window.scale > 0);
        CHECK(std::isfinite(room.window.left));
        CHECK(std::isfinite(room.window.top));
        CHECK(room.window.left >= -1);
        CHECK(room.window.top >= -1);
    }
}
