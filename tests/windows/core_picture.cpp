// Prints what the core decides for a window placed at a scale after a keyed
// lesson: where the surface, keys and axis names lie (device pixels of the
// client area), what screen readers are told, and every band and curve of the surface (device pixels of the
// surface), one per line, for the tests to hold the program's picture against;
// and what --help answers.
//
//     core_picture SCALE [KEY_SCRIPT]      the window at a scale
//     core_picture WxH [KEY_SCRIPT]        a full screen of W × H device pixels,
//                                          with its quit key and the lesson panel
//
// The lesson panel as shown: its key, the boxes of its legend and table and
// what screen readers read of each line, the graphs' numbers on the plane
// (device pixels of the surface) and the axis numbers (of the client area);
// hidden, the surface is the one printed.
//
// and the focus mark round each part that can hold the focus (its outer and
// inner boxes).
#include "entry/formula_text.h"
#include "entry/key_order.h"
#include "entry/key_table.h"
#include "lesson/axis_numbers.h"
#include "lesson/description.h"
#include "lesson/focus_mark.h"
#include "lesson/key_script.h"
#include "lesson/layout.h"
#include "lesson/lesson.h"
#include "lesson/lesson_panel.h"
#include "lesson/panel_heard.h"
#include "lesson/panel_key.h"
#include "lesson/panel_names.h"
#include "lesson/placement.h"
#include "lesson/plane_numbers.h"
#include "lesson/quit_key.h"
#include "plot/device_drawing.h"
#include "plot/device_surface.h"
#include "startup/start_messages.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace quarvelle;

class PrintingCanvas final : public DeviceCanvas {
public:
    void fillPixels(PixelRect r, Rgb c) override
    {
        std::printf("fill %d %d %d %d %d %d %d\n", r.left, r.top, r.width, r.height, c.red, c.green, c.blue);
    }
    void strokePolyline(std::span<const DevicePoint> points, double width, Rgb c) override
    {
        std::printf("stroke %.17g %d %d %d", width, c.red, c.green, c.blue);
        for (const DevicePoint &p : points)
            std::printf(" %.17g %.17g", p.x, p.y);
        std::printf("\n");
    }
};

// Keeps the record only; what is printed is the picture after the last clear.
class RecordingSurface final : public DeviceSurface {
public:
    explicit RecordingSurface(double ratio)
        : DeviceSurface(plotSide, ratio)
    {
    }

protected:
    void startPicture() override { }
};

void printBox(const char *what, Box b) { std::printf("%s %d %d %d %d\n", what, b.left, b.top, b.width, b.height); }

void printMark(const char *part, const FocusMark &m)
{
    std::printf("mark %s %d %d %d %d %d %d %d %d\n", part, m.outer.left, m.outer.top, m.outer.width, m.outer.height,
                m.inner.left, m.inner.top, m.inner.width, m.inner.height);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: core_picture SCALE|WxH [KEY_SCRIPT]\n");
        return 2;
    }
    int width = 0, height = 0;
    const bool full = std::sscanf(argv[1], "%dx%d", &width, &height) == 2;
    const FullScreenLesson fullScreen = full ? fullScreenWithPanel(width, height) : FullScreenLesson{};
    const Placement placement = full ? fullScreen.window : Placement{std::atof(argv[1])};
    const PanelLayout &panel = fullScreen.panel;
    const auto keys = parseKeyScript(argc == 3 ? argv[2] : "");
    if (!(placement.scale > 0) || !keys) {
        std::fprintf(stderr, "core_picture: a positive scale or a screen size, and a key script, please\n");
        return 2;
    }
    const Box plot = placement.place(plotBox);
    printBox("client", placement.client());
    printBox("plot", plot);
    printBox("panel", placement.place(panelBox));
    printMark("plot", focusMark(placement, {plotLeft, plotTop, plotSide, plotSide}));
    if (full) {
        printBox("quit", placement.place(panel.quitKey));
        printMark("quit", focusMark(placement, panel.quitKey));
        printBox("panelkey", placement.place(panel.key));
        printMark("panelkey", focusMark(placement, panel.key));
        printBox("legendbox", placement.place(panel.legend));
        printBox("tablebox", placement.place(panel.table));
    }
    // In the order Tab reaches them.
    for (const Key key : keyFocusOrder) {
        const KeySpec &k = keySpecOf(key);
        const Box b = placement.place(keyBox(k));
        std::printf("key %d %d %d %d %d %.*s\n", static_cast<int>(k.key), b.left, b.top, b.width, b.height,
                    static_cast<int>(k.accessibleName.size()), k.accessibleName.data());
        printMark(std::to_string(static_cast<int>(k.key)).c_str(), focusMark(placement, keyBox(k)));
    }
    for (const AxisLabel &axis : axisLabels)
        printBox("axis", placement.place(axisBoxInWindow(axis)));
    // The surface's ratio as every face takes it: its placed width over its own.
    RecordingSurface surface(plot.width / static_cast<double>(plotSide));
    Lesson lesson(surface);
    lesson.load();
    for (Key key : *keys)
        lesson.press(key);
    std::printf("side %d\n", surface.mapping().deviceSide());
    // What screen readers are to be told now.
    std::printf("text plot %.*s\n", static_cast<int>(plotAccessibleName.size()), plotAccessibleName.data());
    std::printf("text quit %.*s\n", static_cast<int>(quitAccessibleName.size()), quitAccessibleName.data());
    std::printf("text panel %s\n", formulaPanelText(lesson.entry().display).c_str());
    std::printf("text graphs %s\n", graphsDescription(lesson.graphs()).c_str());
    std::printf("text heard %s\n", lesson.announcement().c_str());
    // What --help answers on a console and in a message box, its lines
    // joined by "\n" as two characters.
    const auto oneLine = [](const std::string &text) {
        std::string line;
        for (char c : text)
            line += c == '\n' ? std::string("\\n") : std::string(1, c);
        return line;
    };
    std::printf("text help %s\n", oneLine(quarvelle::helpTold().console).c_str());
    std::printf("text help_box %s\n", oneLine(quarvelle::helpTold().box).c_str());
    if (full) {
        std::printf("text panelkey %.*s\n", static_cast<int>(panelKeyName(true).size()), panelKeyName(true).data());
        std::printf("text panelkeyhidden %.*s\n", static_cast<int>(panelKeyName(false).size()),
                    panelKeyName(false).data());
        std::printf("text legend %.*s\n", static_cast<int>(legendAccessibleName.size()), legendAccessibleName.data());
        std::printf("text table %.*s\n", static_cast<int>(tableAccessibleName.size()), tableAccessibleName.data());
        for (const HeardLine &line : heardLegend(lesson.legend(), panel.legendRoom))
            std::printf("heard legend %s\t%s\n", line.name.c_str(), line.value.c_str());
        for (const HeardLine &line : heardTable(lesson.legend(), panel.tableRoom))
            std::printf("heard table %s\t%s\n", line.name.c_str(), line.value.c_str());
        // A number joined to its curve: the line's ends and width after the colour.
        for (const PlaneNumber &n : planeNumbers(lesson.legend(), surface.mapping())) {
            std::printf("planenumber %d %d %d %d %d %d %d", n.box.left, n.box.top, n.box.width, n.box.height,
                        n.colour.red, n.colour.green, n.colour.blue);
            if (n.joined)
                std::printf(" %.17g %.17g %.17g %.17g %.17g", n.from.x, n.from.y, n.to.x, n.to.y, n.lineWidth);
            std::printf("\n");
        }
        for (const AxisNumber &n : axisNumbers())
            printBox("axisnumber", placement.place(surfaceBoxInWindow(n.box)));
    }
    PrintingCanvas canvas;
    for (const Stroke &stroke : surface.strokes())
        drawStroke(stroke, surface.mapping(), canvas);
    return 0;
}
