/*
 * Writes one JSON object describing the lesson panel for a given lesson and view. The first part,
 * from the key to the axis numbers, does not depend on the view and lists the legend and table in
 * full. The "view" object then says where things stand: a switch writes the placement and, except
 * for the plain window, the panel's boxes and the lines that fit. The switch also works out the
 * pixel ratio of the plotting surface, which the graphs' numbers on the plane are laid out with
 * last. The helpers share one JsonWriter and append in call order.
 */
#include "lesson_panel_json.h"

#include "json_writer.h"
#include "lesson/axis_numbers.h"
#include "lesson/formula_runs.h"
#include "lesson/lesson_panel.h"
#include "lesson/panel_key.h"
#include "lesson/plane_numbers.h"
#include "lesson/table_of_values.h"

namespace quarvelle {

namespace {

void writeBox(JsonWriter &json, std::string_view name, const Box &box)
{
    json.key(name).beginArray().value(box.left).value(box.top).value(box.width).value(box.height).endArray();
}

int packed(Rgb c) { return (c.red << 16) | (c.green << 8) | c.blue; }

void writeColour(JsonWriter &json, Rgb c) { json.key("colour").value(packed(c)); }

// A value as written and heard, with its parts for a face that stacks a
// fraction: the sign as written, then the numerator over the denominator
// (1 for a whole number).
void writeCell(JsonWriter &json, const TableCell &cell)
{
    json.beginObject().key("text").value(cell.text).key("spoken").value(cell.spoken);
    json.key("sign").value(cell.value.negative ? writtenMinus : "").key("numerator").value(cell.value.numerator);
    json.key("denominator").value(cell.value.denominator).endObject();
}

// The names the Tab orders are written with. A value outside the listed cases gets an empty name.
std::string_view besideKeyName(BesideKey key)
{
    switch (key) {
    case BesideKey::LessonPanel:
        return "lessonPanel";
    case BesideKey::Quit:
        return "quit";
    case BesideKey::FullScreen:
        return "fullScreen";
    }
    return "";
}

// The length is a template parameter, so the full-screen and the room order may differ in length.
template <std::size_t N>
void writeTabOrder(JsonWriter &json, std::string_view name, const std::array<BesideKey, N> &order)
{
    json.key(name).beginArray();
    for (BesideKey key : order)
        json.value(besideKeyName(key));
    json.endArray();
}

// Captions and names are written for both states, shown and hidden, because neither the lesson nor
// the view says which one holds now.
void writeKey(JsonWriter &json)
{
    json.key("key").beginObject();
    json.key("shownCaption").value(panelKeyCaption(true)).key("shownName").value(panelKeyName(true));
    json.key("hiddenCaption").value(panelKeyCaption(false)).key("hiddenName").value(panelKeyName(false));
    json.key("shownAtStart").value(panelShownAtStart);
    json.key("px").value(pixelsForPoints(panelKeyPointSize));
    json.key("follows").value(static_cast<int>(besideKeysFollow));
    writeTabOrder(json, "fullScreenTabOrder", fullScreenTabOrder);
    writeTabOrder(json, "roomTabOrder", roomTabOrder);
    json.endObject();
}

// Every entry is written, whether or not the panel has room for it; writeShown gives the numbers
// of those that fit.
void writeLegend(JsonWriter &json, const Legend &legend)
{
    json.key("legend").beginArray();
    for (const LegendEntry &e : legend) {
        json.beginObject();
        json.key("number").value(e.number).key("mark").value(e.mark);
        writeColour(json, e.colour);
        json.key("text").value(e.text).key("spoken").value(e.spoken);
        json.key("formula").beginObject();
        json.key("minus").value(e.formula.minus).key("whole").value(e.formula.whole);
        json.key("numerator").value(e.formula.numerator).key("denominator").value(e.formula.denominator);
        json.endObject();
        json.endObject();
    }
    json.endArray();
}

void writeTable(JsonWriter &json, const Legend &legend)
{
    // Asks for the table with the legend's whole length, not the panel's tableRoom, so this part
    // is the same in every view.
    const TableOfValues table = tableOfValues(legend, static_cast<int>(legend.size()));
    json.key("table").beginObject();
    json.key("corner").value(table.header.corner);
    json.key("xs").beginArray();
    for (const TableCell &cell : table.header.xs)
        writeCell(json, cell);
    json.endArray();
    json.key("rows").beginArray();
    for (const TableRow &row : table.rows) {
        json.beginObject().key("number").value(row.number).key("mark").value(row.mark).key("spoken").value(row.spoken);
        json.key("spokenValues").value(row.spokenValues);
        writeColour(json, row.colour);
        json.key("ys").beginArray();
        for (const TableCell &cell : row.ys)
            writeCell(json, cell);
        json.endArray().endObject();
    }
    json.endArray().endObject();
}

void writeAxisNumbers(JsonWriter &json)
{
    json.key("axisNumbers").beginArray();
    for (const AxisNumber &n : axisNumbers()) {
        json.beginObject().key("text").value(n.text);
        writeBox(json, "box", n.box);
        json.key("horizontalAxis").value(n.horizontalAxis).endObject();
    }
    json.endArray();
    json.key("axisNumberPx").value(pixelsForPoints(axisNumberPointSize));
}

// What the panel shows at its size: the latest lines, and the count of the rest.
void writeShown(JsonWriter &json, std::string_view name, const Legend &legend, int room)
{
    // shown.first is an index into the legend, not a graph's number: with five entries and first
    // at 2, the numbers of entries 2, 3 and 4 are written.
    const LatestShown shown = latestShown(static_cast<int>(legend.size()), room);
    json.key(name).beginObject();
    json.key("numbers").beginArray();
    for (std::size_t i = static_cast<std::size_t>(shown.first); i < legend.size(); ++i)
        json.value(legend[i].number);
    json.endArray();
    // The text is empty when no line is left out, while the count is written in either case.
    json.key("more").value(shown.more).key("moreText").value(shown.more > 0 ? moreText(shown.more) : "");
    json.endObject();
}

// The boxes go out as the layout holds them. No scale or corner is applied here: the caller writes
// those beside the panel, and a reader has to combine the two.
void writePanel(JsonWriter &json, const PanelLayout &p, const Legend &legend)
{
    json.key("panel").beginObject();
    json.key("side").value(p.side == QuitSide::Right ? "right" : "below");
    writeBox(json, "box", p.panel);
    writeBox(json, "key", p.key);
    writeBox(json, "quitKey", p.quitKey);
    writeBox(json, "legend", p.legend);
    writeBox(json, "legendMore", p.legendMore);
    writeBox(json, "table", p.table);
    writeBox(json, "tableMore", p.tableMore);
    json.key("graphsAsRows").value(p.graphsAsRows);
    json.key("legendRoom").value(p.legendRoom).key("tableRoom").value(p.tableRoom);
    writeShown(json, "legendShown", legend, p.legendRoom);
    writeShown(json, "tableShown", legend, p.tableRoom);
    json.key("legendLines").beginArray();
    // The same call with the same room as for "legendShown" above, so the lines here match the
    // numbers there one for one.
    const LatestShown shown = latestShown(static_cast<int>(legend.size()), p.legendRoom);
    for (std::size_t i = static_cast<std::size_t>(shown.first); i < legend.size(); ++i) {
        const FormulaRuns runs =
            formulaRuns(legend[i].mark, legend[i].formula, p.legendLine(static_cast<int>(i) - shown.first));
        json.beginObject().key("runs").beginArray();
        for (const TextRun &run : runs.texts) {
            json.beginObject().key("text").value(run.text);
            writeBox(json, "box", run.box);
            json.key("px").value(pixelsForPoints(run.pointSize)).endObject();
        }
        json.endArray();
        // The member is left out when the formula has no bar, so a reader must test for it.
        if (runs.hasBar)
            writeBox(json, "bar", runs.bar);
        json.endObject();
    }
    json.endArray();
    json.key("tablePx").value(pixelsForPoints(tablePointSize));
    json.key("legendPx").value(pixelsForPoints(legendPointSize));
    json.endObject();
}

// Everything here follows the mapping passed in, so its ratio must already include the scale of
// the window.
void writePlaneNumbers(JsonWriter &json, const Legend &legend, const DeviceMapping &mapping)
{
    json.key("surfaceSide").value(mapping.deviceSide());
    json.key("planeNumberBackground").value(packed(planeNumberBackground));
    json.key("planeNumbers").beginArray();
    for (const PlaneNumber &n : planeNumbers(legend, mapping)) {
        json.beginObject().key("number").value(n.number).key("mark").value(n.mark);
        writeColour(json, n.colour);
        json.key("box")
            .beginArray()
            .value(n.box.left)
            .value(n.box.top)
            .value(n.box.width)
            .value(n.box.height)
            .endArray();
        json.key("px").value(n.fontPixels).key("joined").value(n.joined);
        // The joining line's ends and width are present only when "joined" is true.
        if (n.joined) {
            json.key("from").beginArray().value(n.from.x).value(n.from.y).endArray();
            json.key("to").beginArray().value(n.to.x).value(n.to.y).endArray();
            json.key("lineWidth").value(n.lineWidth);
        }
        json.endObject();
    }
    json.endArray();
}

} // namespace

std::string lessonPanelJson(const Lesson &lesson, const PanelView &view)
{
    const Legend &legend = lesson.legend();
    JsonWriter json;
    json.beginObject();
    writeKey(json);
    json.key("names").beginObject().key("legend").value(legendAccessibleName);
    json.key("table").value(tableAccessibleName).endObject();
    writeLegend(json, legend);
    writeTable(json, legend);
    writeAxisNumbers(json);
    // This object stays open past the switch: the device pixel ratio and the plane's numbers are
    // members of it too, and the first endObject() at the end closes it.
    json.key("view").beginObject();
    // Device pixels for one layout pixel of the plotting surface. Views that scale the window
    // multiply it by their scale: a ratio of 1.5 in a room scaled by 2 gives 3. The window and
    // paper views leave it alone.
    double surfaceRatio = view.devicePixelRatio;
    switch (view.where) {
    case PanelView::Where::Window:
        // The plain window has no "panel" member, nor a corner.
        json.key("where").value("window").key("scale").value(1.0);
        break;
    case PanelView::Where::FullScreen: {
        // The casts cut off fractions, so a width of 1920.5 is laid out as 1920; the room below
        // takes its sizes uncut.
        const FullScreenLesson full = fullScreenWithPanel(static_cast<int>(view.width), static_cast<int>(view.height));
        json.key("where").value("fullScreen").key("scale").value(full.window.scale);
        json.key("left").value(full.window.originX).key("top").value(full.window.originY);
        writePanel(json, full.panel, legend);
        // Taken from the plot box as placed rather than from the scale, so the ratio follows the
        // width the box really gets. The cast keeps the fraction: a box one and a half times
        // plotSide wide gives 1.5.
        surfaceRatio *= full.window.place(plotBox).width / static_cast<double>(plotSide);
        break;
    }
    case PanelView::Where::Room: {
        // The only view that reads withBar and barDepth.
        const RoomLesson room =
            placeLessonInRoom(view.width, view.height, view.devicePixelRatio, view.withBar, view.barDepth);
        json.key("where").value("room").key("scale").value(room.window.scale);
        json.key("left").value(room.window.left).key("top").value(room.window.top);
        json.key("barAtRight").value(room.window.bar == BarSide::Right);
        json.key("panelScale").value(room.panelScale).key("panelLeft").value(room.panelLeft);
        json.key("panelTop").value(room.panelTop).key("columnBelow").value(room.columnBelow);
        writePanel(json, room.panel, legend);
        // The plane belongs to the window, so its scale counts here and panelScale does not.
        surfaceRatio *= room.window.scale;
        break;
    }
    case PanelView::Where::Paper: {
        // The window and the panel both at their own size from the sheet's
        // corner, the block the sheet scales to its paper.
        const Extent block = lessonBlock(paperPanelSide);
        json.key("where").value("paper").key("scale").value(1.0);
        json.key("left").value(0.0).key("top").value(0.0);
        json.key("panelScale").value(1.0).key("panelLeft").value(0.0).key("panelTop").value(0.0);
        json.key("block").beginArray().value(block.width).value(block.height).endArray();
        // Laid out for the same side as the block above; with another side the panel and the
        // block's size would no longer agree.
        writePanel(json, panelLayout(paperPanelSide), legend);
        break;
    }
    }
    // The caller's ratio, without the window's scale: a room at ratio 2 and scale 1.5 reports 2
    // here, while the plane's numbers are laid out at 3.
    json.key("devicePixelRatio").value(view.devicePixelRatio);
    writePlaneNumbers(json, legend, DeviceMapping(plotSide, surfaceRatio));
    json.endObject();
    json.endObject();
    // text() refers to a member of the local writer; returning by value copies it before the
    // writer goes.
    return json.text();
}

} // namespace quarvelle
