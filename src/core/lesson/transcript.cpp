/*
 * Replays keys through a Lesson on a RetainedSurface and writes the outcome as text, a load line
 * first and then one line per key. The lesson supplies the entry and announcement, the recorded
 * strokes supply the curve. Coefficients and coordinates go out as raw bits, so no decimal
 * rounding can hide a difference.
 */
#include "transcript.h"

#include "entry/formula_text.h"
#include "key_script.h"
#include "lesson.h"
#include "plot/retained_surface.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace quarvelle {

namespace {

template <typename Number>
void appendBits(std::string &out, Number value)
{
    using Bits = std::conditional_t<sizeof(Number) == 8, std::uint64_t, std::uint32_t>;
    // Copying the bytes into an integer of equal size reads the bits without breaking aliasing
    // rules. Digits run from the highest four bits down with leading zeros kept, so a double 1.0
    // gives 3ff0000000000000.
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Hex digits written by hand: printf would weigh more than the whole
    // core in the web build.
    for (int shift = static_cast<int>(8 * sizeof bits) - 4; shift >= 0; shift -= 4)
        out += "0123456789abcdef"[(bits >> shift) & 0xf];
}

void appendState(std::string &out, const Lesson &lesson)
{
    const Entry &entry = lesson.entry();
    for (const CellView &cell : entry.display.cells)
        out += '[' + cell.caption + (cell.visible ? "|1]" : "|0]");
    out += " status=" + entry.statusLine;
    out += " spoken=" + spokenFormula(entry.display);
    out += " graphs=";
    for (const Graph &graph : lesson.graphs())
        out += graph.formula + ' ' + graph.colour + ';';
    out += " heard=" + lesson.announcement();
}

} // namespace

std::string lessonTranscript(std::span<const Key> keys)
{
    // Declared before the lesson, which keeps a reference to it.
    RetainedSurface surface;
    Lesson lesson(surface);
    lesson.load();
    std::string out = "load ";
    appendState(out, lesson);
    out += '\n';
    for (Key key : keys) {
        const std::optional<double> a = lesson.press(key);
        out += scriptCharacterOf(key);
        out += ' ';
        appendState(out, lesson);
        out += " strokes=" + std::to_string(surface.strokes().size());
        if (a) {
            // A coefficient comes back only when this key plotted, so the last stroke is taken as
            // its curve.
            const Stroke &curve = surface.strokes().back();
            out += " a=";
            appendBits(out, *a);
            out += " pen=" + std::to_string(curve.penWidth) + ',' + std::to_string(curve.colour.red) + ','
                + std::to_string(curve.colour.green) + ',' + std::to_string(curve.colour.blue) + " points=";
            // Coordinates follow each other without separators; their fixed digit count keeps them
            // apart.
            for (const PointF &p : curve.points) {
                appendBits(out, p.x);
                appendBits(out, p.y);
            }
        }
        out += '\n';
    }
    return out;
}

} // namespace quarvelle
