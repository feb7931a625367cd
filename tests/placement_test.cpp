/*
 * Checks how the window layout is scaled and centred, by arithmetic on boxes without opening a
 * window. layoutBoxes gathers the layout in window coordinates, and Placement maps those boxes and
 * the font sizes to pixels. The scaling test compares the edges before and after, pair by pair.
 * The fitting test takes the Placement that fitInto chooses for a screen and checks its client
 * box.
 */
#include "entry/key_table.h"
#include "lesson/placement.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace quarvelle;

namespace {

// Every box of the window, in window coordinates.
std::vector<Box> layoutBoxes()
{
    // The plot has to stay first, since scalingKeepsNeighbours reads it back as placed[0].
    std::vector<Box> boxes{{plotLeft, plotTop, plotSide, plotSide}, panelBox, statusBox};
    for (const DisplayLabel &label : displayLabels)
        boxes.push_back(label.box);
    // Axis label boxes are relative to the plot, so its corner is added to bring them into window
    // coordinates.
    for (const AxisLabel &axis : axisLabels)
        boxes.push_back({plotLeft + axis.box.left, plotTop + axis.box.top, axis.box.width, axis.box.height});
    for (const KeySpec &key : keypad)
        boxes.push_back(keyBox(key));
    return boxes;
}

// Left, right, top and bottom edges of all boxes; x and y apart.
std::vector<int> edges(const std::vector<Box> &boxes, bool horizontal)
{
    // Box i gives entries 2i and 2i + 1, so the lists made before and after scaling can be
    // compared index by index.
    std::vector<int> all;
    for (const Box &b : boxes) {
        all.push_back(horizontal ? b.left : b.top);
        all.push_back(horizontal ? b.left + b.width : b.top + b.height);
    }
    return all;
}

int sign(int v) { return (v > 0) - (v < 0); }

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT
private slots:
    void theOwnSizeKeepsEveryBox()
    {
        for (const Box &box : layoutBoxes()) {
            const Box placed = Placement{}.place(box);
            QCOMPARE(QRect(placed.left, placed.top, placed.width, placed.height),
                     QRect(box.left, box.top, box.width, box.height));
        }
        // At scale 1 a font size becomes four thirds as many pixels: 36 gives 48 and 20.25 gives
        // 27.
        QCOMPARE(Placement{}.fontPixels(36), 48);
        QCOMPARE(Placement{}.fontPixels(20.25), 27);
    }

    // Boxes that touch, overlap, line up or keep apart in the layout still do
    // when scaled, and every edge lies within half a pixel of its exact place.
    void scalingKeepsNeighbours_data()
    {
        QTest::addColumn<double>("scale");
        // The scales are all above 1, where two different whole-number edges cannot round to the
        // same pixel. Below 1 they could merge, and the order check would fail.
        for (double s : {1.25, 1.5, 1080.0 / 485, 1280.0 / 735, 2.0, 2.5, 3.0, 4.0})
            QTest::addRow("%g", s) << s;
    }
    void scalingKeepsNeighbours()
    {
        QFETCH(double, scale);
        // The origin is not zero, so the shift is tested along with the scale.
        const Placement placement{scale, 17, 5};
        const std::vector<Box> boxes = layoutBoxes();
        std::vector<Box> placed;
        for (const Box &b : boxes)
            placed.push_back(placement.place(b));
        for (bool horizontal : {true, false}) {
            const std::vector<int> before = edges(boxes, horizontal), after = edges(placed, horizontal);
            const int origin = horizontal ? placement.originX : placement.originY;
            for (std::size_t i = 0; i < before.size(); ++i) {
                // Rounding left and width separately would break this. At scale 1.5, a box with
                // left 1 and width 1 would become 2 and 2, putting its right edge at 4 where the
                // exact place is 3.
                QVERIFY(std::abs(after[i] - origin - before[i] * scale) <= 0.5);
                // Comparing signs covers three cases at once: edges that coincide must still
                // coincide, and those apart must keep their order.
                for (std::size_t j = 0; j < before.size(); ++j)
                    if (sign(after[i] - after[j]) != sign(before[i] - before[j]))
                        QFAIL(qPrintable(QStringLiteral("edges %1 and %2 (%3 %4) became %5 %6")
                                             .arg(i).arg(j).arg(before[i]).arg(before[j]).arg(after[i]).arg(after[j])));
            }
        }
        // The surface stays square, so its pixels stay square.
        const Box plot = placed[0];
        QCOMPARE(plot.width, plot.height);
    }

    void fontsGrowWithTheBoxes()
    {
        QCOMPARE(Placement{1.5}.fontPixels(36), 72);
        QCOMPARE(Placement{1.5}.fontPixels(20.25), 41); // 40.5 rounded up
        // 12 gives 16 pixels at scale 1, and 16 * 1080 / 485 is about 35.6, rounded to 36.
        QCOMPARE(Placement{1080.0 / 485}.fontPixels(12), 36);
    }

    // The largest layout that fits, centred: it fills one direction exactly
    // and leaves equal margins (to a pixel) in the other.
    void fitsAndCentres_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("client");
        // Height limits the scale here: 1080 / 485 is less than 1920 / 735. The width becomes 735
        // * 1080 / 485, about 1637, and the 283 pixels left over split into 141 on the left and
        // 142 on the right.
        QTest::newRow("1920x1080: wider than the window") << QSize(1920, 1080) << 1080.0 / 485
                                                          << QRect(141, 0, 1637, 1080);
        QTest::newRow("1280x1024: taller than the window") << QSize(1280, 1024) << 1280.0 / 735
                                                           << QRect(0, 89, 1280, 845);
        QTest::newRow("the window's own size") << QSize(735, 485) << 1.0 << QRect(0, 0, 735, 485);
        QTest::newRow("portrait") << QSize(1080, 1920) << 1080.0 / 735 << QRect(0, 603, 1080, 713);
        QTest::newRow("4K") << QSize(3840, 2160) << 2160.0 / 485 << QRect(283, 0, 3273, 2160);
        QTest::newRow("smaller than the window") << QSize(640, 480) << 640.0 / 735 << QRect(0, 29, 640, 422);
    }
    void fitsAndCentres()
    {
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        QFETCH(QRect, client);
        const Placement placement = fitInto(screen.width(), screen.height());
        // QCOMPARE allows doubles a tiny relative difference, so the scale need not match to the
        // last bit.
        QCOMPARE(placement.scale, scale);
        const Box placed = placement.client();
        const QRect got(placed.left, placed.top, placed.width, placed.height);
        QCOMPARE(got, client);
        QVERIFY(QRect(QPoint(), screen).contains(got));
        // QRect::right() is left + width - 1, hence the extra 1 in the far margin. An odd
        // remainder cannot be split evenly, so the margins may differ by one pixel.
        QVERIFY(std::abs(got.left() - (screen.width() - 1 - got.right())) <= 1);
        QVERIFY(std::abs(got.top() - (screen.height() - 1 - got.bottom())) <= 1);
        QVERIFY(got.width() == screen.width() || got.height() == screen.height());
    }
};

QTEST_APPLESS_MAIN(PlacementTest)
#include "placement_test.moc"
