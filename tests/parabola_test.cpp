// The curves in pixels, as the desktop draws them; the curve as numbers is
// the core's test.
#include "plot/parabola.h"
#include "app/window/raster_surface.h"
#include "lesson/layout.h"
#include "plot/grid.h"
#include "support/pixels.h"

#include <QTest>

#include <cmath>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

// Only an exact match counts, so a pixel blended at a curve's edge is neither blue nor red here.
bool isCurveColour(Rgb c) { return c == blue || c == red; }

} // namespace

// Each test makes its own surface and draws the grid before any curve, so stroke counts start from
// the grid's 48 and no test depends on another.
class ParabolaTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs curvePixels once for each row added here: five coefficients at two ratios, ten
    // runs.
    void curvePixels_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("ratio");
        for (double ratio : {1.0, 2.0}) {
            QTest::addRow("2 at %g", ratio) << 2.0 << ratio;
            QTest::addRow("3/4 at %g", ratio) << 0.75 << ratio;
            QTest::addRow("-1/3 at %g", ratio) << -1.0 / 3 << ratio;
            QTest::addRow("1 at %g", ratio) << 1.0 << ratio;
            QTest::addRow("-1 at %g", ratio) << -1.0 << ratio;
        }
    }
    // Every device pixel near the true curve y = a·x² is in the curve's
    // colour, and none well away from it is.
    void curvePixels()
    {
        QFETCH(double, a);
        QFETCH(double, ratio);
        RasterSurface surface(plotSide, ratio);
        drawGrid(surface);
        plotParabola(surface, a);
        const Rgb colour = a > 0 ? blue : red;

        std::vector<std::pair<double, double>> curve;
        // The samples reach past the checked points, which stay within ±9.95, so the half unit
        // searched on either side of a point is always covered.
        for (double x = -10.5; x <= 10.5; x += 0.002)
            curve.emplace_back(x, a * x * x);
        // Nearest sample; only those within half a unit across can be nearer than that.
        auto distanceToCurve = [&](double x, double y) {
            // Distances are capped at 0.5, so the far check below works only while twice halfPen
            // is less than that.
            double best = 0.5;
            // The samples ascend in x; the hugely negative second value sorts before any sample
            // with the same x, so none at the window's left end is skipped.
            auto it = std::lower_bound(curve.begin(), curve.end(), std::pair{x - 0.5, -1e300});
            for (; it != curve.end() && it->first <= x + 0.5; ++it)
                best = std::min(best, std::hypot(it->first - x, it->second - y));
            return best;
        };

        const double unitPixels = surface.mapping().deviceSide() / 20.0 / ratio; // device-independent px per unit
        const double halfPen = 2.5 / unitPixels;                                 // in units
        int near = 0, far = 0;
        for (double x = -9.93; x < 9.95; x += 0.29) {
            for (double y = -9.93; y < 9.95; y += 0.29) {
                const double d = distanceToCurve(x, y);
                const Rgb seen = pixelAtPlane(surface, x, y);
                // Points between half and twice halfPen are not judged, since the line's edge
                // falls there.
                if (d < halfPen * 0.5) {
                    QCOMPARE(seen, colour);
                    ++near;
                } else if (d > halfPen * 2) {
                    QVERIFY2(!isCurveColour(seen), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
                    ++far;
                }
            }
        }
        // Points right on the curve, too.
        for (double x = -9.9; x <= 9.9; x += 0.37)
            if (std::abs(a * x * x) < 9.8) {
                // For a = 2 the limit of 9.8 leaves |x| < 2.21, which is 12 of these steps.
                QCOMPARE(pixelAtPlane(surface, x, a * x * x), colour);
                ++near;
            }
        QVERIFY(near >= 10);
        QVERIFY(far > 1000);
        QCOMPARE(countPixels(surface.image(), a > 0 ? red : blue), 0);
    }

    void steepCurveLeavesTheSquare()
    {
        RasterSurface surface(plotSide, 1.0);
        drawGrid(surface);
        plotParabola(surface, 2);
        // y = 2x² meets the top edge at x = ±√5 ≈ ±2.24.
        QCOMPARE(pixelAtPlane(surface, 2.2, 9.68), blue);
        QCOMPARE(pixelAtPlane(surface, -2.2, 9.68), blue);
        // At x = 2.6 the curve is already at y = 13.52, so blue in these columns would mean it was
        // bent back into the square.
        for (double x : {2.6, 4.0, 8.0, -2.6, -8.0})
            for (double y = -9.9; y <= 9.9; y += 0.1)
                QVERIFY(pixelAtPlane(surface, x, y) != blue);
    }

    void graphsPileUp()
    {
        RasterSurface surface(plotSide, 2.0);
        drawGrid(surface);
        plotParabola(surface, 2);
        plotParabola(surface, -1);
        plotParabola(surface, 0.5);
        // Each point lies on one curve away from the other two: at x = 1.5 they are at −2.25 and
        // 1.125.
        QCOMPARE(pixelAtPlane(surface, 1.5, 4.5), blue); // 2x²
        QCOMPARE(pixelAtPlane(surface, 2.0, -4.0), red); // −x²
        QCOMPARE(pixelAtPlane(surface, 4.0, 8.0), blue); // ½x²
        QCOMPARE(surface.strokes().size(), size_t(48 + 3));
    }

    void samePlotTwiceIsKeptOnce()
    {
        RasterSurface surface(plotSide, 1.0);
        drawGrid(surface);
        plotParabola(surface, 2);
        plotParabola(surface, -1);
        for (int i = 0; i < 50; ++i)
            plotParabola(surface, 2);
        QCOMPARE(surface.strokes().size(), size_t(48 + 2));
        // Red was plotted after the first blue, so blue at the back shows that a repeated plot
        // moves its stroke to the end.
        QCOMPARE(surface.strokes().back().colour, blue);
    }
};

QTEST_MAIN(ParabolaTest)
#include "parabola_test.moc"
