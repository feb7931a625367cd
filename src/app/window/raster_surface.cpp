#include "app/window/raster_surface.h"

#include "plot/device_drawing.h"

#include <QPainter>

#include <algorithm>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quarvelle {

namespace {

QColor toQColor(Rgb c) { return QColor(c.red, c.green, c.blue); }

} // namespace

ImageCanvas::ImageCanvas(QImage &image)
    : image_(image)
{
}

void ImageCanvas::fillPixels(PixelRect band, Rgb colour)
{
    const PixelRect rect = clippedTo(band, image_.width(), image_.height());
    if (rect.width <= 0)
        return;
    // Filled straight into the rows, without the set-up cost of a painter
    // for each of the grid's 48 lines. The rows are addressed from one
    // pointer: scanLine() checks for sharing on every call, which cost
    // more than the filling.
    const QRgb pixel = toQColor(colour).rgb();
    const qsizetype pitch = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb *const first = reinterpret_cast<QRgb *>(image_.bits()) + rect.top * pitch + rect.left;
    if (rect.width < 8) {
        // A vertical line, column by column: filled row by row, each of
        // its few pixels would pay a fill's set-up.
        for (int x = 0; x < rect.width; ++x) {
            QRgb *p = first + x;
            for (int y = 0; y < rect.height; ++y, p += pitch)
                *p = pixel;
        }
        return;
    }
    for (int y = 0; y < rect.height; ++y)
        std::fill_n(first + y * pitch, rect.width, pixel);
}

void ImageCanvas::strokePolyline(std::span<const DevicePoint> points, double width, Rgb colour)
{
    if (!painter_.isActive()) {
        if (!painter_.begin(&image_))
            return;
        painter_.setRenderHint(QPainter::Antialiasing);
    }
    painter_.setPen(QPen(toQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF run;
    run.reserve(static_cast<qsizetype>(points.size()));
    for (const DevicePoint &p : points)
        run.append(QPointF(p.x, p.y));
    painter_.drawPolyline(run);
}

RasterSurface::RasterSurface(int logicalSide, double devicePixelRatio)
    : DeviceSurface(logicalSide, devicePixelRatio)
{
    redrawAt(devicePixelRatio);
}

bool RasterSurface::makeRoom(int side)
{
    if (!image_.isNull() && image_.width() == side)
        return true;
    // A null image is what QImage gives when the memory cannot be had.
    QImage image(side, side, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image_ = std::move(image);
    return true;
}

void RasterSurface::startPicture() { image_.fill(toQColor(surfaceBackground)); }

void RasterSurface::drawn(const Stroke &stroke)
{
    if (image_.isNull())
        return;
    bool painted = false;
    {
        ImageCanvas canvas(image_);
        drawStroke(stroke, mapping(), canvas);
        painted = canvas.painted();
    }
#if defined(__GLIBC__)
    // Stroking a wide curve takes a few large, short-lived buffers; between
    // them the event loop's small allocations pin the heap, so over a lesson
    // the freed space would stay resident. Give it back each time.
    if (painted)
        malloc_trim(0);
#else
    (void)painted;
#endif
}

} // namespace quarvelle
