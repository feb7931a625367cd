// Random key sequences through the real commands: whatever is keyed, a graph
// is drawn exactly when the display shows a complete formula, and it is the
// graph of that formula.
#include "lesson/lesson.h"
#include "support/formula_oracle.h"
#include "support/key_script.h"
#include "support/recording_surface.h"

#include <QTest>

#include <random>

using namespace quarvelle;
using namespace quarvelle::testing;


class LessonModelTest : public QObject {
    Q_OBJECT
private slots:
    void whatYouSeeIsWhatYouGraph_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u, 20261212u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void whatYouSeeIsWhatYouGraph()
    {
        QFETCH(unsigned, seed);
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

            QVERIFY2(displayFitsStep(lesson.entry()), "the display left the transition table");
            if (key == Key::Graph) {
                QCOMPARE(drawn.has_value(), expected.has_value());
                QCOMPARE(drawn.has_value(), lesson.entry().state.step == 6);
            }
            if (!drawn) {
                if (key != Key::Clear)
                    QCOMPARE(surface.strokes.size(), strokesBefore);
                continue;
            }
            ++graphs;
            QCOMPARE(*drawn, *expected);
            QVERIFY(*drawn != 0);
            QCOMPARE(surface.strokes.size(), strokesBefore + 1);
            const auto &stroke = surface.strokes.back();
            QCOMPARE(stroke.colour, *expected > 0 ? blue : red);
            // The curve drawn is the formula's: at x = −10, y = a·100.
            QCOMPARE(stroke.points.front().y, float(10 - *expected * 100));
        }
        qInfo("%d graphs drawn", graphs);
        QVERIFY2(graphs > 1000, "the sequence should plot often enough to mean something");
    }
};

QTEST_APPLESS_MAIN(LessonModelTest)
#include "lesson_model_test.moc"
