// Random key sequences through the real commands: whatever is keyed, a graph
// is drawn exactly when the display shows a complete formula, and it is the
// graph of that formula.
#include "lesson/lesson.h"
#include "support/formula_oracle.h"
#include "support/key_script.h"
#include "support/recording_surface.h"

#include <doctest.h>

#include <random>

using namespace quarvelle;
using namespace quarvelle::testing;

TEST_CASE("what you see is what you graph")
{
    for (unsigned seed : {1u, 2u, 3u, 20261212u}) {
        CAPTURE(seed);
        std::mt19937 random(seed);
        // "ｙ=" and "グラフ" come often, as in a lesson; "消す" seldom.
        const std::string_view alphabet = "yyyy---123456789123456789////xxxxggggggc";
        std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);

        RecordingSurface surface;
        Lesson lesson(surface);
        lesson.load();
        int graphs = 0;
        for (int n = 0; n < 50000; ++n) {
            const Key key = keyFor(alphabet[pick(random)]);
            const std::optional<double> expected =
                key == Key::Graph ? formulaOnScreen(lesson.entry().display) : std::nullopt;
            const size_t strokesBefore = surface.strokes.size();

            const std::optional<double> drawn = lesson.press(key);

            // Only failures are counted, so that a broken run stops at its first fault.
            REQUIRE_MESSAGE(displayFitsStep(lesson.entry()), "the display left the transition table");
            if (key == Key::Graph) {
                REQUIRE(drawn.has_value() == expected.has_value());
                REQUIRE(drawn.has_value() == (lesson.entry().state.step == 6));
            }
            if (!drawn) {
                if (key != Key::Clear)
                    REQUIRE(surface.strokes.size() == strokesBefore);
                continue;
            }
            ++graphs;
            REQUIRE(*drawn == *expected);
            REQUIRE(*drawn != 0);
            REQUIRE(surface.strokes.size() == strokesBefore + 1);
            const auto &stroke = surface.strokes.back();
            REQUIRE(stroke.colour == (*expected > 0 ? blue : red));
            // The curve drawn is the formula's: at x = −10, y = a·100.
            REQUIRE(stroke.points.front().y == float(10 - *expected * 100));
        }
        MESSAGE(graphs << " graphs drawn");
        CHECK_MESSAGE(graphs > 1000, "the sequence should plot often enough to mean something");
    }
}
