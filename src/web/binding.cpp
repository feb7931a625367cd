// The web page's way into the core: a few functions taking and returning
// plain data (JSON text, numbers, one flat array of drawing orders).
#include "drawing_record.h"
#include "lesson/key_script.h"
#include "lesson/layout.h"
#include "lesson/transcript.h"
#include "page_data.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>

namespace quarvelle {

namespace {

// What the page's one window holds: the lesson and its drawing surface.
struct Page {
    Page() : surface(plotSide, 1.0), lesson(surface) {}
    DrawingRecord surface;
    Lesson lesson;
};

std::unique_ptr<Page> page;

// The window's start-up. The page then asks for the picture at its ratio.
std::string startLesson()
{
    page = std::make_unique<Page>();
    page->lesson.load();
    return entryJson(page->lesson);
}

// One key by its number (Command1 … Command15); the orders then hold what it drew.
std::string pressKey(int keyNumber)
{
    page->surface.beginBatch();
    if (keyNumber >= 1 && keyNumber <= keyCount)
        page->lesson.press(static_cast<Key>(keyNumber));
    return entryJson(page->lesson);
}

// Everything on the surface again at a new ratio; returns the side of the
// canvas in device pixels.
int redrawAt(double devicePixelRatio)
{
    page->surface.redraw(devicePixelRatio);
    return page->surface.mapping().deviceSide();
}

// A view of the orders in the wasm memory, valid until the next call.
emscripten::val drawingOrders()
{
    const std::vector<double> &orders = page->surface.orders();
    return emscripten::val(emscripten::typed_memory_view(orders.size(), orders.data()));
}

// The transcript of a key script, or the empty text when it holds a
// character that is no key.
std::string transcriptOf(const std::string &script)
{
    const auto keys = parseKeyScript(script);
    return keys ? lessonTranscript(*keys) : std::string();
}

} // namespace

EMSCRIPTEN_BINDINGS(quarvelle)
{
    emscripten::function("layout", &layoutJson);
    emscripten::function("start", &startLesson);
    emscripten::function("press", &pressKey);
    emscripten::function("redraw", &redrawAt);
    emscripten::function("orders", &drawingOrders);
    emscripten::function("transcript", &transcriptOf);
}

} // namespace quarvelle
