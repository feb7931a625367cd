#include "plot/grid.h"
#include "plot/parabola.h"
#include "app/raster_surface.h"
#include "support/pixels.h"
#include "support/recording_surface.h"

#include <QTest>

#include <cmath>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

FormulaDisplay displayWith(const char *coefficient, const char *denominator, const char *numerator, bool minus)
{
    FormulaDisplay d;
    d[Cell::Coefficient].caption = coefficient;
    d[Cell::Denominator].caption = denominator;
    d[Cell::Numerator].caption = numerator;
    d[Cell::Minus].visible = minus;
    return d;
}

bool isCurveColour(Rgb c) { return c == blue || c == red; }

} // namespace

class ParabolaTest : public QObject {
    Q_OBJECT
private slots:
    void parseLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("fraction bar") << "－" << 0.0;
        for (int d = 1; d <= 9; ++d)
            QTest::addRow("digit %d", d) << QString::number(d) << double(d);
        QTest::newRow("signed decimal") << "-2.5" << -2.5;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("leading point") << ".25x" << 0.25;
        QTest::newRow("trailing text") << "12abc" << 12.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("no exponent") << "3e5" << 3.0;
        QTest::newRow("not a number word") << "inf" << 0.0;
        QTest::newRow("full-width digit") << "３" << 0.0;
        QTest::newRow("leading space") << " 4" << 0.0;
    }
    void parseLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(quarvelle::parseLeadingNumber(text.toStdString()), value);
    }

    void coefficientReadFromTheCells_data()
    {
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QString>("denominator");
        QTest::addColumn<QString>("numerator");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<double>("a");
        QTest::newRow("whole 2") << "2" << "－" << "－" << 0 << false << 2.0;
        QTest::newRow("left out") << "" << "－" << "－" << 0 << false << 1.0;
        QTest::newRow("left out, minus") << "" << "－" << "－" << 0 << true << -1.0;
        QTest::newRow("three quarters") << "－" << "4" << "3" << 1 << false << 0.75;
        QTest::newRow("minus a third") << "－" << "3" << "1" << 1 << true << -1.0 / 3;
        QTest::newRow("minus nine halves") << "－" << "2" << "9" << 1 << true << -4.5;
    }
    void coefficientReadFromTheCells()
    {
        QFETCH(QString, coefficient);
        QFETCH(QString, denominator);
        QFETCH(QString, numerator);
        QFETCH(int, flag);
        QFETCH(bool, minus);
        QFETCH(double, a);
        const std::string c = coefficient.toStdString(), d = denominator.toStdString(), n = numerator.toStdString();
        QCOMPARE(coefficientShown(displayWith(c.c_str(), d.c_str(), n.c_str(), minus), flag), a);
    }

    // The points are those of the 2001 segments sampled by repeated addition
    // of 0.01, each end computed in double and rounded to float, joined end
    // to start.
    void samplePoints()
    {
        for (double a : {2.0, 0.75, -1.0 / 3, 1.0, -4.5}) {
            const std::vector<PointF> points = parabolaPoints(a);
            int passes = 0;
            double lastI = 0;
            for (double i = -10; i <= 10; i += 0.01, ++passes) {
                const float y2 = float(10 - ((a * (i + 0.01)) * (i + 0.01)));
                const float x2 = float((i + 0.01) + 10);
                const float y1 = float(10 - ((a * i) * i));
                const float x1 = float(i + 10);
                QCOMPARE(points[passes], (PointF{x1, y1}));
                QCOMPARE(points[passes + 1], (PointF{x2, y2}));
                lastI = i;
            }
            QCOMPARE(passes, 2001);
            QCOMPARE(points.size(), size_t(2002));
            QVERIFY2(lastI < 10 && lastI > 9.999, "the last pass runs just below 10");
            QCOMPARE(points.front().x, 0.0f);
            QVERIFY(points.back().x > 20.0f);
            // The curve it traces is y = a·x².
            for (const PointF &p : points)
                QVERIFY(std::abs((10 - p.y) - a * (p.x - 10) * (p.x - 10)) < 1e-3 * (1 + std::abs(a) * 100));
        }
    }

    void penAndColour_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<int>("colour"); // 0 black, 1 blue, 2 red
        QTest::newRow("positive") << 0.5 << 1;
        QTest::newRow("negative") << -2.0 << 2;
        QTest::newRow("zero keeps the pen in force") << 0.0 << 0;
    }
    void penAndColour()
    {
        QFETCH(double, a);
        QFETCH(int, colour);
        RecordingSurface surface;
        surface.setPenColour(black);
        surface.setPenWidth(2);
        plotParabola(surface, a);
        QCOMPARE(surface.strokes.size(), size_t(1));
        QCOMPARE(surface.strokes[0].penWidth, 5);
        const Rgb expected[] = {black, blue, red};
        QCOMPARE(surface.strokes[0].colour, expected[colour]);
        QCOMPARE(surface.strokes[0].points.size(), size_t(2002));
        QCOMPARE(surface.penColour(), black);
        QCOMPARE(surface.penWidth(), 1);
    }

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
        RasterSurface surface(468, ratio);
        drawGrid(surface);
        plotParabola(surface, a);
        const Rgb colour = a > 0 ? blue : red;

        std::vector<std::pair<double, double>> curve;
        for (double x = -10.5; x <= 10.5; x += 0.002)
            curve.emplace_back(x, a * x * x);
        // Nearest sample; only those within half a unit across can be nearer than that.
        auto distanceToCurve = [&](double x, double y) {
            double best = 0.5;
            auto it = std::lower_bound(curve.begin(), curve.end(), std::pair{x - 0.5, -1e300});
            for (; it != curve.end() && it->first <= x + 0.5; ++it)
                best = std::min(best, std::hypot(it->first - x, it->second - y));
            return best;
        };

        const double unitPixels = surface.mapping().deviceSide() / 20.0 / ratio; // device-independent px per unit
        const double halfPen = 2.5 / unitPixels;                                // in units
        int near = 0, far = 0;
        for (double x = -9.93; x < 9.95; x += 0.29) {
            for (double y = -9.93; y < 9.95; y += 0.29) {
                const double d = distanceToCurve(x, y);
                const Rgb seen = pixelAtPlane(surface, x, y);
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
                QCOMPARE(pixelAtPlane(surface, x, a * x * x), colour);
                ++near;
            }
        QVERIFY(near >= 10);
        QVERIFY(far > 1000);
        QCOMPARE(countPixels(surface.image(), a > 0 ? red : blue), 0);
    }

    void steepCurveLeavesTheSquare()
    {
        RasterSurface surface(468, 1.0);
        drawGrid(surface);
        plotParabola(surface, 2);
        // y = 2x² meets the top edge at x = ±√5 ≈ ±2.24.
        QCOMPARE(pixelAtPlane(surface, 2.2, 9.68), blue);
        QCOMPARE(pixelAtPlane(surface, -2.2, 9.68), blue);
        for (double x : {2.6, 4.0, 8.0, -2.6, -8.0})
            for (double y = -9.9; y <= 9.9; y += 0.1)
                QVERIFY(pixelAtPlane(surface, x, y) != blue);
    }

    void graphsPileUp()
    {
        RasterSurface surface(468, 2.0);
        drawGrid(surface);
        plotParabola(surface, 2);
        plotParabola(surface, -1);
        plotParabola(surface, 0.5);
        QCOMPARE(pixelAtPlane(surface, 1.5, 4.5), blue);   // 2x²
        QCOMPARE(pixelAtPlane(surface, 2.0, -4.0), red);   // −x²
        QCOMPARE(pixelAtPlane(surface, 4.0, 8.0), blue);   // ½x²
        QCOMPARE(surface.strokes().size(), size_t(48 + 3));
    }

    void samePlotTwiceIsKeptOnce()
    {
        RasterSurface surface(468, 1.0);
        drawGrid(surface);
        plotParabola(surface, 2);
        plotParabola(surface, -1);
        for (int i = 0; i < 50; ++i)
            plotParabola(surface, 2);
        QCOMPARE(surface.strokes().size(), size_t(48 + 2));
        QCOMPARE(surface.strokes().back().colour, blue);
    }
};

QTEST_MAIN(ParabolaTest)
#include "parabola_test.moc"
