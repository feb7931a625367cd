#include "page_data.h"

#include "drawing_record.h"
#include "entry/formula_text.h"
#include "entry/key_order.h"
#include "entry/key_table.h"
#include "json_writer.h"
#include "lesson/description.h"
#include "lesson/focus_mark.h"
#include "lesson/layout.h"
#include "lesson/lesson_panel.h"
#include "lesson/placement.h"
#include "lesson/room.h"

namespace quarvelle {

namespace {

void writeBox(JsonWriter &json, const Box &box)
{
    // Four bare numbers whose meaning lies in their order: left, top, width, height.
    json.key("box").beginArray().value(box.left).value(box.top).value(box.width).value(box.height).endArray();
}

void writeColour(JsonWriter &json, std::string_view name, Rgb c)
{
    // Packed into one number with red in the highest byte: pure blue gives 255, pure red 16711680.
    json.key(name).value((c.red << 16) | (c.green << 8) | c.blue);
}

template <std::size_t N>
void writeFamilies(JsonWriter &json, std::string_view name, const std::array<std::string_view, N> &families)
{
    json.key(name).beginArray();
    for (std::string_view family : families)
        json.value(family);
    json.endArray();
}

// The keys in the order Tab reaches them, which is their order in the page;
// and the order a screen reader lists them in, by their numbers.
void writeKeys(JsonWriter &json)
{
    json.key("keys").beginArray();
    for (Key key : keyFocusOrder) {
        const KeySpec &k = keySpecOf(key);
        json.beginObject();
        json.key("key").value(static_cast<int>(k.key));
        json.key("caption").value(k.caption);
        writeBox(json, keyBox(k));
        json.key("px").value(pixelsForPoints(k.pointSize));
        json.key("name").value(k.accessibleName);
        json.endObject();
    }
    json.endArray();
    json.key("readingOrder").beginArray();
    for (Key key : keyReadingOrder)
        json.value(static_cast<int>(key));
    json.endArray();
}

void writeFormulaDisplay(JsonWriter &json)
{
    json.key("panel").beginObject();
    json.key("name").value(panelName);
    writeBox(json, panelBox);
    json.key("px").value(pixelsForPoints(panelPointSize));
    json.endObject();
    json.key("cells").beginArray();
    for (const DisplayLabel &label : displayLabels) {
        json.beginObject();
        json.key("name").value(label.name);
        json.key("cell").value(static_cast<int>(label.cell));
        writeBox(json, label.box);
        // The comparison yields a bool, so this is written as true or false; an alignment other
        // than Centre becomes false.
        json.key("centred").value(label.align == Align::Centre);
        json.key("px").value(pixelsForPoints(label.pointSize));
        json.key("bold").value(label.bold);
        json.endObject();
    }
    json.endArray();
}

void writePlot(JsonWriter &json)
{
    json.key("plot").beginObject();
    writeBox(json, plotBox);
    json.key("name").value(plotAccessibleName);
    json.endObject();
    json.key("axes").beginArray();
    for (const AxisLabel &axis : axisLabels) {
        json.beginObject();
        json.key("name").value(axis.name);
        json.key("caption").value(axis.caption);
        writeBox(json, axis.box);
        json.endObject();
    }
    json.endArray();
    json.key("axisPx").value(pixelsForPoints(axisPointSize));
}

// The mark round the focused part, in layout pixels: the page's window is
// scaled as a whole, and the mark with it.
void writeFocusMark(JsonWriter &json)
{
    json.key("focusMark").beginObject();
    json.key("gap").value(focusMarkGap).key("width").value(focusMarkWidth);
    writeColour(json, "colour", focusMarkColour);
    json.endObject();
}

} // namespace

std::string layoutJson()
{
    JsonWriter json;
    json.beginObject();
    json.key("title").value(windowTitle);
    json.key("width").value(clientWidth);
    json.key("height").value(clientHeight);
    writeColour(json, "windowColour", windowBackground);
    writeColour(json, "panelColour", panelBackground);
    writeFamilies(json, "proportionalFamilies", proportionalGothicFamilies);
    writeFamilies(json, "fixedFamilies", fixedGothicFamilies);
    writeFormulaDisplay(json);
    writePlot(json);
    writeFocusMark(json);
    json.key("status").beginObject();
    json.key("name").value(statusName);
    writeBox(json, statusLineBox(Placement{}, clientHeight));
    json.endObject();
    // The room's margin and the bar beside the window, for the bar's stylesheet.
    json.key("room").beginObject();
    json.key("margin").value(roomMargin).key("bar").value(barThickness).key("gap").value(barGap);
    json.endObject();
    // The printed sheet: the block of the window and the band below it, for
    // the stylesheet to fit it to the paper, and the ratio it is drawn at.
    const Extent sheet = lessonBlock(paperPanelSide);
    json.key("paper").beginObject();
    json.key("width").value(sheet.width).key("height").value(sheet.height).key("ratio").value(paperPixelRatio);
    json.endObject();
    json.key("stackTopFirst").beginArray();
    for (std::string_view name : labelStackTopFirst)
        json.value(name);
    json.endArray();
    writeKeys(json);
    json.key("orders").beginObject();
    json.key("fill").value(fillOrder).key("stroke").value(strokeOrder);
    json.endObject();
    json.endObject();
    return json.text();
}

std::string entryJson(const Lesson &lesson)
{
    const Entry &entry = lesson.entry();
    JsonWriter json;
    json.beginObject();
    json.key("cells").beginArray();
    // Each cell is a pair of caption and visibility without a name, told apart by its place in the
    // array. A hidden cell is written too, which keeps the places of the others.
    for (const CellView &cell : entry.display.cells)
        json.beginArray().value(cell.caption).value(cell.visible).endArray();
    json.endArray();
    json.key("status").value(entry.statusLine);
    json.key("formulaPanel").value(formulaPanelText(entry.display));
    json.key("announcement").value(lesson.announcement());
    json.key("graphs").beginArray();
    // The braces make a list of one, so each graph gets a description of its own; with no graphs
    // the array is empty.
    for (const Graph &graph : lesson.graphs())
        json.value(graphsDescription({graph}));
    json.endArray();
    // The picture has a name only: what it holds follows the name.
    json.key("pictureLabel").value(planeLabel(lesson.graphs()));
    json.endObject();
    // text() refers into the local writer; returning by value copies the text out before the
    // writer is destroyed.
    return json.text();
}

} // namespace quarvelle
