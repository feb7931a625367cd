/*
 * Draws the grid, and parabolas over it, on a raster surface and examines the pixels that result.
 * The first test counts and measures runs of black along one row and one column at two device
 * pixel ratios. The others compare whole images: a cleared and redrawn surface with a fresh one,
 * and a rescaled surface with one made at the new ratio.
 */
#include "plot/grid.h"
#include "app/window/raster_surface.h"
#include "lesson/layout.h"
#include "plot/parabola.h"
#include "support/pixels.h"

#include <QTest>

#include <cmath>

using namespace quarvelle;
using namespace quarvelle::testing;

class GridTest : public QObject {
    Q_OBJECT
private slots:
    void gridLinesAtDevicePixels_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100%") << 1.0;
        QTest::newRow("200%") << 2.0;
    }
    void gridLinesAtDevicePixels()
    {
        QFETCH(double, ratio);
        RasterSurface surface(plotSide, ratio);
        drawGrid(surface);
        QCOMPARE(surface.penWidth(), 1);
        const QImage &image = surface.image();
        const int side = image.width();
        QCOMPARE(side, int(plotSide * ratio));

        // Between two unit lines, a row and a column cross exactly 21 black
        // lines: wide at the axis, medium at ±5, thin elsewhere, evenly spaced.
        const int between = int(surface.mapping().toDevice(12.5f));
        for (bool alongRow : {true, false}) {
            const std::vector<Run> runs = runsOf(image, black, between, alongRow);
            QCOMPARE(runs.size(), size_t(21));
            for (int k = 0; k <= 20; ++k) {
                const int width = k == 10 ? 5 : (k == 5 || k == 15) ? 2 : 1;
                QCOMPARE(runs[k].length, int(width * ratio));
                const double centre = runs[k].first + runs[k].length / 2.0;
                // Spaced between the centres of the first and last pixels: k = 0 gives 0.5 and k =
                // 20 gives side − 0.5.
                const double expected = k * (side - 1) / 20.0 + 0.5;
                QVERIFY2(std::abs(centre - expected) <= 1.0, qPrintable(QString("line %1 at %2").arg(k).arg(centre)));
            }
            QCOMPARE(runs.front().first, 0);
            QCOMPARE(runs.back().first + runs.back().length, side);
        }
        // Everything else is background: the only colours are black and yellow.
        const int black_ = countPixels(image, black);
        const int yellow = countPixels(image, surfaceBackground);
        // A single blended pixel from smoothing would make the sum fall short.
        QCOMPARE(black_ + yellow, side * side);
        QVERIFY(yellow > side * side / 2);
    }

    void clearThenGridRestoresTheStartImage()
    {
        for (double ratio : {1.0, 2.0}) {
            RasterSurface start(plotSide, ratio);
            drawGrid(start);

            RasterSurface used(plotSide, ratio);
            drawGrid(used);
            plotParabola(used, 2);
            plotParabola(used, -1.0 / 3);
            // Without this, curves that drew nothing would let the final comparison pass.
            QVERIFY(used.image() != start.image());
            // A pen width left over from earlier drawing must not thicken the new grid.
            used.setPenWidth(5);
            used.clear();
            drawGrid(used);
            QVERIFY(used.image() == start.image());
        }
    }

    // The surface keeps what it drew and draws it again, sharp, at a new scale.
    void newScaleRedrawsEverythingAtFullResolution()
    {
        RasterSurface moved(plotSide, 1.0);
        drawGrid(moved);
        plotParabola(moved, 0.5);
        // The curve and grid were drawn at ratio 1, so merely enlarging the old pixels would not
        // match the native image.
        moved.setDevicePixelRatio(2.0);

        RasterSurface native(plotSide, 2.0);
        drawGrid(native);
        plotParabola(native, 0.5);
        QVERIFY(moved.image() == native.image());
    }
};

QTEST_MAIN(GridTest)
#include "grid_test.moc"
