// The desktop surface where its image cannot be had: bands and curves that
// reach past the image, and an image too large to allocate.
#include "app/window/raster_surface.h"
#include "lesson/layout.h"
#include "plot/grid.h"
#include "plot/parabola.h"
#include "support/off_buffer.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

// plotSide × 200000 device pixels a side: past the largest image QImage makes, so
// it answers with a null image as it does when memory runs out.
constexpr double beyondAnyImage = 200000;

constexpr Rgb ink{200, 30, 40};
constexpr QRgb guard = 0xff5a5a5a;

// An image of the fixture's size inside a larger buffer: as many rows before and
// after it as it has, and pixels after each of its rows, all of a colour nothing draws.
struct GuardedImage {
    static constexpr int pitch = offBufferSide + 4, rowsBefore = offBufferSide, rows = 3 * offBufferSide;
    std::vector<QRgb> buffer = std::vector<QRgb>(pitch * rows, guard);
    QImage image{reinterpret_cast<uchar *>(buffer.data() + rowsBefore * pitch), offBufferSide, offBufferSide,
                 pitch *qsizetype(sizeof(QRgb)), QImage::Format_RGB32};

    // x from 0 to pitch, y from -rowsBefore: the image's own pixels at 0 … 7, 0 … 7.
    QRgb at(int x, int y) const { return buffer[std::size_t((y + rowsBefore) * pitch + x)]; }
    static bool inImage(int x, int y) { return x < offBufferSide && y >= 0 && y < offBufferSide; }

    // The first pixel that is not as expected, or nothing.
    template <typename Expected>
    QString wrongPixel(const char *what, Expected expected) const
    {
        for (int y = -rowsBefore; y < offBufferSide + rowsBefore; ++y)
            for (int x = 0; x < pitch; ++x)
                if (!expected(x, y, at(x, y)))
                    return QString("%1: pixel %2, %3").arg(what).arg(x).arg(y);
        return {};
    }
};

void drawLesson(RasterSurface &surface, std::initializer_list<double> coefficients)
{
    drawGrid(surface);
    for (double a : coefficients)
        plotParabola(surface, a);
}

} // namespace

class RasterSurfaceTest : public QObject {
    Q_OBJECT
private slots:
    void bandsStayInTheImage()
    {
        const QRgb painted = QColor(ink.red, ink.green, ink.blue).rgb();
        for (const OffBufferBand &band : offBufferBands) {
            GuardedImage g;
            ImageCanvas(g.image).fillPixels(band.rect, ink);
            const QString wrong = g.wrongPixel(band.what, [&](int x, int y, QRgb p) {
                return p == (GuardedImage::inImage(x, y) && within(band.inside, x, y) ? painted : guard);
            });
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }

    void curvesStayInTheImage()
    {
        for (const OffBufferCurve &curve : offBufferCurves) {
            GuardedImage g;
            {
                ImageCanvas canvas(g.image);
                canvas.strokePolyline(curve.points, 1.0, ink);
            }
            const QString wrong = g.wrongPixel(curve.what, [](int x, int y, QRgb p) {
                return GuardedImage::inImage(x, y) || p == guard;
            });
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            if (curve.painted.x >= 0)
                QVERIFY2(g.at(int(curve.painted.x), int(curve.painted.y)) != guard, curve.what);
        }
    }

    // The picture and its mapping stay as they were; the next ratio it can
    // make draws everything again.
    void aPictureTooLargeKeepsTheOldOne()
    {
        RasterSurface surface(plotSide, 1.0);
        drawLesson(surface, {0.5});
        const QImage before = surface.image().copy();
        QVERIFY(!surface.setDevicePixelRatio(beyondAnyImage));
        QCOMPARE(surface.mapping().devicePixelRatio(), 1.0);
        QVERIFY(surface.image() == before);

        // Drawn on, it draws in step with the picture it has.
        plotParabola(surface, -2);
        RasterSurface same(plotSide, 1.0);
        drawLesson(same, {0.5, -2});
        QVERIFY(surface.image() == same.image());

        // Painted again at the ratio, it tries again and keeps failing safely.
        QVERIFY(!surface.setDevicePixelRatio(beyondAnyImage));
        QVERIFY(surface.image() == same.image());

        QVERIFY(surface.setDevicePixelRatio(2.0));
        RasterSurface sharp(plotSide, 2.0);
        drawLesson(sharp, {0.5, -2});
        QVERIFY(surface.image() == sharp.image());
    }

    // Without a first picture nothing is drawn anywhere; once one can be
    // made it holds everything since the last clear.
    void noFirstPictureDrawsNothingUntilOne()
    {
        RasterSurface surface(plotSide, beyondAnyImage);
        QVERIFY(surface.image().isNull());
        drawLesson(surface, {0.5});
        surface.clear();
        drawLesson(surface, {3});
        QVERIFY(!surface.setDevicePixelRatio(beyondAnyImage));
        QVERIFY(surface.image().isNull());

        QVERIFY(surface.setDevicePixelRatio(1.0));
        RasterSurface same(plotSide, 1.0);
        drawLesson(same, {3});
        QCOMPARE(surface.mapping().devicePixelRatio(), 1.0);
        QVERIFY(surface.image() == same.image());
    }
};

QTEST_MAIN(RasterSurfaceTest)
#include "raster_surface_test.moc"
