/*
 * Builds one JSON text from the core's constants and from calls into its layout and lesson code.
 * coreFacts writes the fixed facts first, then answers the queries in the order given, finding
 * each one's writer by the name before its "=". A query writer reads its whole text before it
 * touches the JSON and returns false when it cannot, which makes coreFacts drop everything written
 * so far and return only an error. The writers share nothing but the JsonWriter: those that need a
 * played lesson or a drawn grid make their own surface and start afresh.
 */
#include "facts.h"

#include "entry/formula_text.h"
#include "entry/key_order.h"
#include "entry/key_table.h"
#include "json_writer.h"
#include "lesson/description.h"
#include "lesson/key_script.h"
#include "lesson/layout.h"
#include "lesson/lesson.h"
#include "lesson/lesson_panel.h"
#include "lesson/placement.h"
#include "lesson/quit_key.h"
#include "lesson/room.h"
#include "lesson_panel_json.h"
#include "page_data.h"
#include "plot/device_drawing.h"
#include "plot/device_surface.h"
#include "plot/grid.h"
#include "startup/window_fit.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace quarvelle {

namespace {

// Writes a named box as the array left, top, width, height; readers depend on that order, as the
// numbers carry no names.
void writeBox(JsonWriter &json, std::string_view name, Box b)
{
    json.key(name).beginArray().value(b.left).value(b.top).value(b.width).value(b.height).endArray();
}

// "12.5" → 12.5; the whole text must be the number.
std::optional<double> number(std::string_view text)
{
    // strtod reads up to a terminating zero, which a view into a longer query does not have at its
    // end, so the text is copied first.
    const std::string copy(text);
    char *end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Empty text needs its own test: strtod would stop at the start, which is also the end, and
    // pass as 0. "12.5x" stops at the x and is refused.
    if (copy.empty() || end != copy.c_str() + copy.size())
        return std::nullopt;
    return value;
}

// "1920x1080" → {1920, 1080}.
std::optional<Extent> extent(std::string_view text)
{
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    Extent e;
    const auto w = std::from_chars(text.data(), text.data() + x, e.width);
    const auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), e.height);
    // Both halves must be used up to their last character: "1920x" has nothing to read after the
    // x, and "1920x1080x2" stops at the second x, so both are refused. A number too large for the
    // field sets ec and is refused too. Zero is accepted, a negative size is not.
    if (w.ec != std::errc{} || w.ptr != text.data() + x || h.ec != std::errc{} || h.ptr != text.data() + text.size()
        || e.width < 0 || e.height < 0)
        return std::nullopt;
    return e;
}

// Splits at every comma and keeps empty fields, so "a,,b" gives three and empty text gives one
// empty field; the callers can therefore check the form of a query by the count alone. The views
// point into the caller's text and hold only as long as it does.
std::vector<std::string_view> fields(std::string_view text)
{
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const auto comma = text.find(',', start);
        // For the last field comma is npos, and the length npos - start is still at least what
        // remains, so substr cuts it at the end of the text.
        out.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return out;
        start = comma + 1;
    }
}

void writeScriptLetters(JsonWriter &json)
{
    json.key("script").beginObject();
    // The letter is a single char with no terminating zero, so the name is a view of length one
    // onto the table's own entry.
    for (const ScriptLetter &s : scriptLetters)
        json.key(std::string_view(&s.letter, 1)).value(static_cast<int>(s.key));
    json.endObject();
}

// The caption's size is converted from points directly, not through a Placement as the keypad's
// sizes in "keyPx" are, so it does not change with a scale asked for.
void writeQuitKey(JsonWriter &json)
{
    json.key("quit").beginObject();
    json.key("caption").value(quitCaption);
    json.key("name").value(quitAccessibleName);
    json.key("px").value(pixelsForPoints(quitPointSize));
    json.key("follows").value(static_cast<int>(quitFocusFollows));
    json.endObject();
}

// Writes an object without a name, so the caller must have written the key just before. The core's
// boxes are passed through p.place, so what is written is where they land under this placement.
void writePlaced(JsonWriter &json, const Placement &p)
{
    json.beginObject();
    json.key("scale").value(p.scale);
    json.key("origin").beginArray().value(p.originX).value(p.originY).endArray();
    writeBox(json, "client", p.client());
    writeBox(json, "plot", p.place(plotBox));
    writeBox(json, "panel", p.place(panelBox));
    // Everything the window draws over its green: the surface, the panel and the keys.
    Box parts = plotBox;
    // Grows parts to the smallest box holding both. The right and bottom edges must be taken
    // before left and top move: with parts at left 10, width 100, and b at left 0, width 20, right
    // is 110 and the new width 110; taken after left became 0 it would come out as 100.
    const auto widen = [&parts](Box b) {
        const int right = std::max(parts.left + parts.width, b.left + b.width);
        const int bottom = std::max(parts.top + parts.height, b.top + b.height);
        parts.left = std::min(parts.left, b.left);
        parts.top = std::min(parts.top, b.top);
        parts.width = right - parts.left;
        parts.height = bottom - parts.top;
    };
    widen(panelBox);
    for (const KeySpec &k : keypad)
        widen(keyBox(k));
    // The union is formed in unplaced coordinates and placed once as a whole, not put together
    // from boxes already placed.
    writeBox(json, "parts", p.place(parts));
    json.key("keys").beginObject();
    // JSON names are strings, so a key is named by its number as text, the same number that
    // "script", "quit" and "focusOrder" give.
    for (const KeySpec &k : keypad)
        writeBox(json, std::to_string(static_cast<int>(k.key)), p.place(keyBox(k)));
    json.endObject();
    json.key("axes").beginArray();
    for (const AxisLabel &axis : axisLabels)
        json.value(axis.name);
    json.endArray();
    // Runs over axisLabels in the same order as "axes" above, so a box belongs to the name at the
    // same index.
    json.key("axisBoxes").beginArray();
    for (const AxisLabel &axis : axisLabels) {
        const Box b = p.place(axisBoxInWindow(axis));
        json.beginArray().value(b.left).value(b.top).value(b.width).value(b.height).endArray();
    }
    json.endArray();
    json.key("keyPx").beginObject();
    for (const KeySpec &k : keypad)
        json.key(std::to_string(static_cast<int>(k.key))).value(p.fontPixels(k.pointSize));
    json.endObject();
    json.key("panelPx").value(p.fontPixels(panelPointSize));
    json.endObject();
}

bool writeScale(JsonWriter &json, std::string_view text)
{
    const auto scale = number(text);
    // Written as !(x > 0) and not x <= 0 so that NaN, which strtod reads from "nan", is refused
    // together with zero and negative numbers.
    if (!scale || !(*scale > 0))
        return false;
    json.key("placed");
    writePlaced(json, Placement{*scale});
    return true;
}

// The quit key is written twice: "quitKey" as the core returns it and "quitPlaced" after the
// window's own placement has been applied to it.
bool writeScreen(JsonWriter &json, std::string_view text)
{
    const auto screen = extent(text);
    if (!screen)
        return false;
    const FullScreenPlacement full = fullScreenInto(screen->width, screen->height);
    json.key("fullScreen").beginObject();
    json.key("side").value(full.side == QuitSide::Right ? "right" : "below");
    writeBox(json, "quitKey", full.quitKey);
    writeBox(json, "quitPlaced", full.window.place(full.quitKey));
    json.key("window");
    writePlaced(json, full.window);
    json.endObject();
    return true;
}

// For example "1920x1040,16x39,1.5" gives a work area of 1920 by 1040, a frame of 16 by 39 and an
// asked scale of 1.5, with 1 pixel a scale because the fourth field is left out.
bool writeFit(JsonWriter &json, std::string_view text)
{
    const auto parts = fields(text);
    if (parts.size() != 3 && parts.size() != 4)
        return false;
    const auto work = extent(parts[0]), frame = extent(parts[1]);
    const auto asked = number(parts[2]);
    // The missing field becomes a filled optional, so an empty perScale below can only mean a
    // fourth field that did not read as a number.
    const auto perScale = parts.size() == 4 ? number(parts[3]) : std::optional<double>(1);
    if (!work || !frame || !asked || !perScale)
        return false;
    const WindowFit fit = fitWindow(*work, *frame, *asked, *perScale);
    json.key("fit").beginObject().key("scale").value(fit.scale).key("notice").value(fit.notice).endObject();
    return true;
}

// The grid drawn at the ratio, its bands gathered: rows for the lines
// across, columns for the lines down.
class BandCanvas final : public DeviceCanvas {
public:
    // side must be the device side of the mapping the strokes are drawn through, as bands are
    // recognised by spanning exactly that many pixels.
    explicit BandCanvas(int side)
        : side_(side)
    {
    }
    // Sorts fills by shape alone. With a side of 400, a fill 400 wide and 1 high is a row and one
    // 1 wide and 400 high a column. A fill of the whole square is neither, because the other
    // measure must be strictly smaller, and a short piece such as 20 by 1 is left out too.
    void fillPixels(PixelRect r, Rgb) override
    {
        if (r.width == side_ && r.height < side_)
            rows.push_back({r.top, r.height});
        else if (r.height == side_ && r.width < side_)
            columns.push_back({r.left, r.width});
    }
    void strokePolyline(std::span<const DevicePoint>, double, Rgb) override { }

    std::vector<PixelSpan> rows, columns;

private:
    int side_;
};

// A device surface of the plot's size that does nothing when a picture starts. It serves for the
// strokes it holds and for its mapping, which the functions below read back after a grid or a
// lesson was drawn on it.
class GridSurface final : public DeviceSurface {
public:
    explicit GridSurface(double ratio)
        : DeviceSurface(plotSide, ratio)
    {
    }

protected:
    void startPicture() override { }
};

// Takes the spans by value to sort its own copy, so the output runs from the lowest first pixel
// up, whatever order the strokes were drawn in.
void writeSpans(JsonWriter &json, std::string_view name, std::vector<PixelSpan> spans)
{
    std::sort(spans.begin(), spans.end(), [](PixelSpan a, PixelSpan b) { return a.first < b.first; });
    json.key(name).beginArray();
    for (PixelSpan s : spans)
        json.beginArray().value(s.first).value(s.count).endArray();
    json.endArray();
}

bool writeMapping(JsonWriter &json, std::string_view text)
{
    const auto ratio = number(text);
    if (!ratio || !(*ratio > 0))
        return false;
    // The grid is drawn once onto the surface, and its strokes are then replayed through that
    // surface's own mapping into the canvas, which gathers the bands as whole device pixels.
    GridSurface surface(*ratio);
    drawGrid(surface);
    const DeviceMapping &m = surface.mapping();
    BandCanvas canvas(m.deviceSide());
    for (const Stroke &stroke : surface.strokes())
        drawStroke(stroke, m, canvas);
    json.key("mapping").beginObject();
    json.key("ratio").value(m.devicePixelRatio());
    json.key("side").value(m.deviceSide());
    // Device coordinates are linear in the surface's units: where unit 0
    // and unit 1 land give every other.
    json.key("origin").value(m.toDevice(0));
    // If unit 0 landed at 0.5 and unit 1 at 2.5, origin would be 0.5 and perUnit 2, and a reader
    // would find unit 10 at 0.5 + 10 * 2 = 20.5.
    json.key("perUnit").value(m.toDevice(1) - m.toDevice(0));
    json.key("pens").beginObject();
    // How many device pixels a pen of each width covers, taken at unit 10; the pen's width is the
    // name.
    for (int pen : {1, 2, 5})
        json.key(std::to_string(pen)).value(m.across(10, pen).count);
    json.endObject();
    writeSpans(json, "gridRows", canvas.rows);
    writeSpans(json, "gridColumns", canvas.columns);
    json.endObject();
    return true;
}

// The page's room: the window placed with the lesson panel beside it (and
// the bar, when asked), the panel's scale and corner.
// "bar" for the bar at its usual thickness, "barD" for a bar D high where
// it stands below; nothing for a field that is neither.
std::optional<double> barField(std::string_view text)
{
    if (!text.starts_with("bar"))
        return std::nullopt;
    // Must come before the number is read: the rest of a plain "bar" is empty, which number()
    // refuses.
    if (text == "bar")
        return barThickness;
    // "bar40" gives 40, while "bar0", "bar-5" and "barx" give nothing, which makes the whole query
    // unreadable.
    const auto depth = number(text.substr(3));
    return depth && *depth > 0 ? depth : std::nullopt;
}

bool writeRoom(JsonWriter &json, std::string_view text)
{
    const auto parts = fields(text);
    if (parts.size() != 2 && parts.size() != 3)
        return false;
    const auto room = extent(parts[0]);
    const auto ratio = number(parts[1]);
    // Whether there is a bar is told to the core by the field count, not by this value. The usual
    // thickness stands in when the field is absent, so that an empty bar below always means a
    // field that could not be read.
    const auto bar = parts.size() == 3 ? barField(parts[2]) : std::optional<double>(barThickness);
    if (!room || !ratio || !(*ratio > 0) || !bar)
        return false;
    const RoomLesson placed = placeLessonInRoom(room->width, room->height, *ratio, parts.size() == 3, *bar);
    json.key("room").beginObject();
    json.key("scale").value(placed.window.scale).key("left").value(placed.window.left);
    json.key("top").value(placed.window.top);
    json.key("bar").value(placed.window.bar == BarSide::Right ? "right" : "bottom");
    json.key("panelScale").value(placed.panelScale).key("panelLeft").value(placed.panelLeft);
    json.key("panelTop").value(placed.panelTop);
    writeBox(json, "panel", placed.panel.panel);
    json.endObject();
    return true;
}

// The lesson panel in the view after the keys, from the start, as the page
// is given it.
void writePanelAfter(JsonWriter &json, std::string_view name, const std::vector<Key> &keys, const PanelView &view)
{
    // The surface is declared before the lesson that draws on it, so it outlives the lesson. Its
    // ratio stays 1 whatever the view's ratio is, as the view is handed separately to
    // lessonPanelJson.
    GridSurface surface(1);
    Lesson lesson(surface);
    lesson.load();
    for (Key key : keys)
        lesson.press(key);
    // The panel comes back as finished JSON, so it goes in raw; value() is for plain values.
    json.key(name).raw(lessonPanelJson(lesson, view));
}

// "WxH,R,SCRIPT[,bar|,barD]": the lesson panel in the page's room of W × H
// at ratio R after the script's keys, as the page is given it.
bool writePanel(JsonWriter &json, std::string_view text)
{
    // The script is one field among several, so it cannot hold a comma itself:
    // "800x600,2,y2xg,bar" is a room, a ratio, a script and a bar.
    const auto parts = fields(text);
    if (parts.size() != 3 && parts.size() != 4)
        return false;
    const auto room = extent(parts[0]);
    const auto ratio = number(parts[1]);
    const auto keys = parseKeyScript(parts[2]);
    const auto bar = parts.size() == 4 ? barField(parts[3]) : std::optional<double>(barThickness);
    if (!room || !ratio || !(*ratio > 0) || !keys || !bar)
        return false;
    writePanelAfter(json, "panel", *keys,
                    PanelView{PanelView::Where::Room, static_cast<double>(room->width),
                              static_cast<double>(room->height), *ratio, parts.size() == 4, *bar});
    return true;
}

// "R,SCRIPT": the lesson panel on the printed sheet, its numbers on the
// plane at ratio R, after the script's keys.
bool writePaper(JsonWriter &json, std::string_view text)
{
    const auto parts = fields(text);
    if (parts.size() != 2)
        return false;
    const auto ratio = number(parts[0]);
    const auto keys = parseKeyScript(parts[1]);
    if (!ratio || !(*ratio > 0) || !keys)
        return false;
    // Only the place and the ratio are set; the view's other members keep their defaults, as the
    // query has no fields for them.
    PanelView view;
    view.where = PanelView::Where::Paper;
    view.devicePixelRatio = *ratio;
    writePanelAfter(json, "paper", *keys, view);
    return true;
}

// The pen a graph is drawn with, in the surface's pixels: as the lesson
// draws one.
int curvePen()
{
    GridSurface surface(1);
    Lesson lesson(surface);
    lesson.load();
    // The script is fixed here and its result is used without a test, so it must stay one that
    // parseKeyScript accepts and that leaves a graph on the surface.
    const auto keys = parseKeyScript("y2xg");
    for (Key key : *keys)
        lesson.press(key);
    // The grid is black; the graph is in its colour.
    const auto &strokes = surface.strokes();
    const auto graph = std::find_if(strokes.begin(), strokes.end(), [](const Stroke &s) { return s.colour != black; });
    // 0 says that no stroke in a colour other than black was found; otherwise the first such
    // stroke gives the width.
    return graph == strokes.end() ? 0 : graph->penWidth;
}

// What the window shows and says at the start and after each key of a
// script, as the page takes it (the entry: cells, panel, announcement,
// graphs, the plane's label).
bool writeLesson(JsonWriter &json, std::string_view text)
{
    const auto keys = parseKeyScript(text);
    if (!keys)
        return false;
    GridSurface surface(1);
    Lesson lesson(surface);
    lesson.load();
    // From the start, then after each key; with each entry, the plane as a
    // screen reader hears it described and the formula as read aloud (empty
    // when there is none).
    std::vector<std::string> described, formulas;
    json.key("lesson").beginArray();
    // The bound is <= because the start has an entry of its own: a script of two keys gives three
    // entries, before any key, after the first and after the second. The same index in "lesson",
    // "described" and "formula" means the same moment.
    for (std::size_t i = 0; i <= keys->size(); ++i) {
        if (i > 0)
            lesson.press((*keys)[i - 1]);
        json.raw(entryJson(lesson));
        described.push_back(planeDescription(lesson.graphs()));
        formulas.push_back(spokenFormula(lesson.entry().display));
    }
    json.endArray();
    // The pairs hold pointers so that the lists of texts are not copied into the initializer list.
    for (const auto &[name, texts] : {std::pair{"described", &described}, std::pair{"formula", &formulas}}) {
        json.key(name).beginArray();
        for (const std::string &text : *texts)
            json.value(text);
        json.endArray();
    }
    return true;
}

} // namespace

// error is written only when a query fails, and then no JSON is returned, not even for the queries
// before it.
std::optional<std::string> coreFacts(const std::vector<std::string_view> &queries, std::string &error)
{
    JsonWriter json;
    json.beginObject();
    // layoutJson returns finished JSON, which is put in as it is.
    json.key("layout").raw(layoutJson());
    writeScriptLetters(json);
    writeQuitKey(json);
    json.key("focusOrder").beginArray();
    for (Key key : keyFocusOrder)
        json.value(static_cast<int>(key));
    json.endArray();
    json.key("curvePen").value(curvePen());
    // The window with the lesson panel at its right and below it.
    json.key("lessonBlocks").beginObject();
    for (const auto &[name, side] : {std::pair{"right", QuitSide::Right}, std::pair{"below", QuitSide::Below}}) {
        const Extent block = lessonBlock(side);
        json.key(name).beginArray().value(block.width).value(block.height).endArray();
    }
    json.endObject();
    // Each colour is an array of red, green and blue, in that order.
    json.key("colours").beginObject();
    json.key("surface")
        .beginArray()
        .value(surfaceBackground.red)
        .value(surfaceBackground.green)
        .value(surfaceBackground.blue)
        .endArray();
    json.key("window")
        .beginArray()
        .value(windowBackground.red)
        .value(windowBackground.green)
        .value(windowBackground.blue)
        .endArray();
    json.key("panel")
        .beginArray()
        .value(panelBackground.red)
        .value(panelBackground.green)
        .value(panelBackground.blue)
        .endArray();
    json.endObject();
    struct Query {
        std::string_view name;
        bool (*write)(JsonWriter &, std::string_view);
    };
    // The name asked for is not always the name answered under: "scale" writes "placed", "screen"
    // writes "fullScreen", "ratio" writes "mapping", and "lesson" writes "described" and "formula"
    // beside its own. A new query needs an entry here and a writer that returns false before
    // writing anything.
    constexpr Query known[] = {{"scale", writeScale},   {"screen", writeScreen}, {"fit", writeFit},
                               {"ratio", writeMapping}, {"room", writeRoom},     {"lesson", writeLesson},
                               {"panel", writePanel},   {"paper", writePaper}};
    bool placed = false;
    for (std::string_view q : queries) {
        // Only the first "=" divides name from text. Without one, substr(0, npos) is the whole
        // query, so a bare "scale" is found in the table but still refused by the test for npos.
        const auto equals = q.find('=');
        const auto found = std::find_if(std::begin(known), std::end(known),
                                        [&](const Query &k) { return k.name == q.substr(0, equals); });
        // The order matters: found is used only once it is known not to be the end of the table,
        // and the writer runs last because it adds to the JSON.
        if (equals == std::string_view::npos || found == std::end(known) || !found->write(json, q.substr(equals + 1))) {
            error = "cannot read the query \"" + std::string(q) + "\"";
            return std::nullopt;
        }
        // Remembers whether a scale was asked for, so that "placed" is not written a second time
        // below.
        placed = placed || found->name == "scale";
    }
    // Without a scale query the placement at scale 1 is written, so a successful result always
    // holds "placed". The return value needs no test, as "1" always reads as a positive number.
    if (!placed)
        writeScale(json, "1");
    json.endObject();
    return json.text();
}

} // namespace quarvelle
