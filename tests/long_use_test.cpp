// A long lesson on the real window, off screen: 100,000 seeded random key
// presses. It must not crash, must always show the formula it draws, and
// must not grow with the presses.
#include "app/window/form1.h"
#include "app/window/plot_view.h"
#include "support/formula_oracle.h"
#include "support/key_script.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <random>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

// AddressSanitizer holds freed memory back in quarantine, so resident memory
// says nothing about growth there; it is measured in the ordinary build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memoryIsMeaningful = false;
#else
constexpr bool memoryIsMeaningful = true;
#endif

// Resident memory of this process, in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

class LongUseTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> form;
    std::array<QPushButton *, 16> keys{};

    // The formula display as the labels on the screen show it.
    FormulaDisplay onScreen()
    {
        static const char *const names[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label12"};
        FormulaDisplay shown;
        for (int i = 0; i < cellCount; ++i) {
            auto *label = form->findChild<QLabel *>(QLatin1String(names[i]));
            shown.cells[i] = {label->text().toStdString(), label->isVisible()};
        }
        return shown;
    }
    const RasterSurface &surface() { return form->findChild<PlotView *>()->surface(); }

private slots:
    void init()
    {
        form = std::make_unique<Form1>();
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        for (int n = 1; n <= 15; ++n)
            keys[n] = form->findChild<QPushButton *>(QStringLiteral("Command%1").arg(n));
    }
    void cleanup() { form.reset(); }

    void hundredThousandPresses()
    {
        std::mt19937 random(7);
        const std::string_view alphabet = "yyyyy---123456789123456789////xxxxxxgggggggggggc";
        std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
        int graphs = 0, clears = 0;
        long memoryAfterWarmUp = 0;
        size_t mostStrokes = 0;

        for (int n = 0; n < 100000; ++n) {
            const Key key = keyFor(alphabet[pick(random)]);
            const std::optional<double> shown = formulaOnScreen(onScreen());
            const size_t strokesBefore = surface().strokes().size();
            const Rgb lastColourBefore = strokesBefore ? surface().strokes().back().colour : black;

            keys[static_cast<int>(key)]->click();
            QCoreApplication::processEvents(); // as the event loop would between two presses

            QVERIFY2(displayFitsStep(form->lesson().entry()), "left the transition table");
            if (key == Key::Graph) {
                QCOMPARE(form->lesson().entry().state.step == 6, shown.has_value());
                if (shown) {
                    ++graphs;
                    const auto &drawn = surface().strokes().back();
                    QCOMPARE(drawn.colour, *shown > 0 ? blue : red);
                    QCOMPARE(drawn.points.front().y, float(10 - *shown * 100));
                } else {
                    QCOMPARE(surface().strokes().size(), strokesBefore);
                    if (strokesBefore)
                        QCOMPARE(surface().strokes().back().colour, lastColourBefore);
                }
            }
            if (key == Key::Clear) {
                ++clears;
                QCOMPARE(surface().strokes().size(), size_t(48)); // the grid alone
            }
            // The record holds the grid and each different curve once.
            QVERIFY(surface().strokes().size() <= 48 + form->lesson().graphs().size());
            mostStrokes = std::max(mostStrokes, surface().strokes().size());
            if (n == 10000)
                memoryAfterWarmUp = residentKiB();
        }
        const long memoryAtEnd = residentKiB();
        qInfo("%d graphs, %d clears, at most %zu strokes; resident %ld KiB after 10,000 presses, %ld KiB after 100,000",
              graphs, clears, mostStrokes, memoryAfterWarmUp, memoryAtEnd);
        QVERIFY(graphs > 5000);
        QVERIFY(clears > 500);
        if (memoryIsMeaningful)
            QVERIFY2(memoryAtEnd - memoryAfterWarmUp < 1024, "memory grew with the presses");
    }

    // Pressing "グラフ" on one formula again and again costs nothing lasting.
    void repeatedGraphPressesDoNotGrow()
    {
        for (int n : {10, 2, 14, 15})
            keys[n]->click();
        const size_t strokes = surface().strokes().size();
        auto pressGraph = [&] {
            keys[15]->click();
            QCoreApplication::processEvents();
        };
        for (int i = 0; i < 200; ++i)
            pressGraph();
        const long before = residentKiB();
        for (int i = 0; i < 3000; ++i)
            pressGraph();
        const long after = residentKiB();
        qInfo("resident %ld KiB before, %ld KiB after 3,000 more presses", before, after);
        QCOMPARE(surface().strokes().size(), strokes);
        QCOMPARE(form->lesson().graphs().size(), size_t(1));
        if (memoryIsMeaningful)
            QVERIFY(after - before < 1024);
    }
};

QTEST_MAIN(LongUseTest)
#include "long_use_test.moc"
