// The web page's way into the core: a few plain C functions taking and
// returning plain data (JSON text, numbers, one flat array of drawing
// orders), only those the page calls. core_api.js gives them their
// JavaScript names.
#include "answer.h"
#include "drawing_record.h"
#include "entry/fingers.h"
#include "entry/key_table.h"
#include "lesson/layout.h"
#include "lesson_panel_json.h"
#include "page_data.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>

namespace quarvelle {

namespace {

// What the page's one window holds: the lesson and its drawing surface.
struct Page {
    Page()
        : surface(plotSide, 1.0)
        , lesson(surface)
    {
    }
    DrawingRecord surface;
    Lesson lesson;
    Fingers fingers;
};

// A key's number from the page, or none (0, or a number no key has).
std::optional<Key> keyNumbered(int number)
{
    const KeySpec *k = keySpecOf(number);
    return k ? std::optional<Key>(k->key) : std::nullopt;
}

std::unique_ptr<Page> page;

// The page, for a call other than start. Before start there is none, and in
// WebAssembly a null pointer is memory like any other: the call is refused
// with an error the page sees, naming the call.
Page &started(const char *call)
{
    if (!page) {
        EM_ASM({ throw new Error(UTF8ToString($0) + ' before quarvelle_start: the core has no window yet'); }, call);
        __builtin_trap();
    }
    return *page;
}

} // namespace

} // namespace quarvelle

using namespace quarvelle;

extern "C" {

// The window's start-up. The page then asks for the picture at its ratio.
EMSCRIPTEN_KEEPALIVE const char *quarvelle_start()
{
    page = std::make_unique<Page>();
    page->lesson.load();
    return answerWith(entryJson(page->lesson));
}

// One key by its number (Command1 … Command15); the orders then hold what it drew.
EMSCRIPTEN_KEEPALIVE const char *quarvelle_press(int keyNumber)
{
    Page &p = started("quarvelle_press");
    p.surface.beginBatch();
    if (keyNumber >= 1 && keyNumber <= keyCount)
        p.lesson.press(static_cast<Key>(keyNumber));
    return answerWith(entryJson(p.lesson));
}

// Everything on the surface again at a new ratio; returns the side of the
// canvas in device pixels.
EMSCRIPTEN_KEEPALIVE int quarvelle_redraw(double devicePixelRatio)
{
    DrawingRecord &surface = started("quarvelle_redraw").surface;
    surface.redraw(devicePixelRatio);
    return surface.mapping().deviceSide();
}

// Where the orders lie in the wasm memory and how many numbers they hold,
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const double *quarvelle_orders() { return started("quarvelle_orders").surface.orders().data(); }

EMSCRIPTEN_KEEPALIVE int quarvelle_order_count()
{
    return static_cast<int>(started("quarvelle_order_count").surface.orders().size());
}

// The lesson panel beside the window in the page's room of that size at
// that ratio (with the 「全画面」 bar, of that height where it stands below,
// or without it): the core's whole answer, which the page draws and gives
// screen readers.
EMSCRIPTEN_KEEPALIVE const char *quarvelle_panel(double width, double height, double devicePixelRatio, int withBar,
                                                 double barDepth)
{
    const Page &p = started("quarvelle_panel");
    return answerWith(
        lessonPanelJson(p.lesson,
                        PanelView{PanelView::Where::Room, width, height, devicePixelRatio, withBar != 0, barDepth}));
}

// The lesson panel on the printed sheet, as the band under the window, with
// the graphs' numbers on the plane at the ratio the surface is printed at.
EMSCRIPTEN_KEEPALIVE const char *quarvelle_paper_panel(double devicePixelRatio)
{
    const Page &p = started("quarvelle_paper_panel");
    PanelView view;
    view.where = PanelView::Where::Paper;
    view.devicePixelRatio = devicePixelRatio;
    return answerWith(lessonPanelJson(p.lesson, view));
}

// What fingers press, as on every face: a finger (the browser's pointer
// id) comes down on the key of that number, or beside the keys (0).
EMSCRIPTEN_KEEPALIVE void quarvelle_finger_down(int finger, int keyNumber)
{
    started("quarvelle_finger_down").fingers.down(finger, keyNumbered(keyNumber));
}

// The finger lifts over that key (or 0); returns the number of the key it
// presses, or 0 for none. The page then presses it.
EMSCRIPTEN_KEEPALIVE int quarvelle_finger_up(int finger, int keyNumber)
{
    const std::optional<Key> pressed = started("quarvelle_finger_up").fingers.up(finger, keyNumbered(keyNumber));
    return pressed ? static_cast<int>(*pressed) : 0;
}

// The browser took the touch over (a scroll, a gesture).
EMSCRIPTEN_KEEPALIVE void quarvelle_finger_cancel(int finger)
{
    started("quarvelle_finger_cancel").fingers.cancel(finger);
}

} // extern "C"
