#include "raster_surface.h"

#include <QPainter>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quarvelle {

namespace {

QColor toQColor(Rgb c) { return QColor(c.red, c.green, c.blue); }

} // namespace

RasterSurface::RasterSurface(int logicalSide, double devicePixelRatio)
    : logicalSide_(logicalSide)
    , mapping_(logicalSide, devicePixelRatio)
    , image_(mapping_.deviceSide(), mapping_.deviceSide(), QImage::Format_RGB32)
{
    fillBackground();
}

void RasterSurface::fillBackground()
{
    image_.fill(toQColor(surfaceBackground));
}

void RasterSurface::line(PointF from, PointF to)
{
    const PointF points[] = {from, to};
    record(points);
}

void RasterSurface::polyline(std::span<const PointF> points)
{
    if (!points.empty())
        record(points);
}

void RasterSurface::clear()
{
    strokes_.clear();
    fillBackground();
}

void RasterSurface::record(std::span<const PointF> points)
{
    Stroke stroke{penWidth(), penColour(), {points.begin(), points.end()}};
    render(stroke);
    // Pressing "グラフ" again repeats a curve exactly; keeping it once bounds
    // the record by the number of different curves, not by the presses.
    if (stroke.points.size() > 2)
        std::erase(strokes_, stroke);
    strokes_.push_back(std::move(stroke));
}

void RasterSurface::setDevicePixelRatio(double ratio)
{
    if (ratio == mapping_.devicePixelRatio())
        return;
    mapping_ = DeviceMapping(logicalSide_, ratio);
    image_ = QImage(mapping_.deviceSide(), mapping_.deviceSide(), QImage::Format_RGB32);
    fillBackground();
    for (const Stroke &stroke : strokes_)
        render(stroke);
}

void RasterSurface::render(const Stroke &stroke)
{
    const QColor colour = toQColor(stroke.colour);
    const std::vector<PointF> &p = stroke.points;

    // Axis-parallel lines are filled as whole device pixels: crisp at any scale.
    if (p.size() == 2 && (p[0].x == p[1].x || p[0].y == p[1].y)) {
        const bool vertical = p[0].x == p[1].x;
        const PixelSpan across = mapping_.across(vertical ? p[0].x : p[0].y, stroke.penWidth);
        const PixelSpan along = vertical ? mapping_.along(p[0].y, p[1].y, stroke.penWidth)
                                         : mapping_.along(p[0].x, p[1].x, stroke.penWidth);
        const QRect band = (vertical ? QRect(across.first, along.first, across.count, along.count)
                                     : QRect(along.first, across.first, along.count, across.count))
                               .intersected(image_.rect());
        // Whole pixels of one colour: filled straight into the rows, without
        // the set-up cost of a painter for each of the grid's 48 lines.
        // The rows are addressed from one pointer: scanLine() checks for
        // sharing on every call, which cost more than the filling.
        const QRgb pixel = colour.rgb();
        uchar *const bits = image_.bits();
        const qsizetype stride = image_.bytesPerLine();
        for (int y = band.top(); y <= band.bottom(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(bits + y * stride) + band.left();
            std::fill_n(row, band.width(), pixel);
        }
        return;
    }

    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = mapping_.penWidth(stroke.penWidth);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Only the runs of segments that reach into the square are stroked: a
    // steep curve spends most of its points far outside. Runs are cut well
    // outside the square, so no cut end or join shows.
    const double margin = 2 * width + 2;
    const QRectF reach = QRectF(image_.rect()).adjusted(-margin, -margin, margin, margin);
    QPolygonF run;
    auto flush = [&] {
        if (run.size() > 1)
            painter.drawPolyline(run);
        run.clear();
    };
    QPointF previous(mapping_.toDevice(p[0].x), mapping_.toDevice(p[0].y));
    for (size_t i = 1; i < p.size(); ++i) {
        const QPointF next(mapping_.toDevice(p[i].x), mapping_.toDevice(p[i].y));
        if (reach.intersects(QRectF(previous, next).normalized().adjusted(-0.5, -0.5, 0.5, 0.5))) {
            if (run.isEmpty())
                run.append(previous);
            run.append(next);
        } else {
            flush();
        }
        previous = next;
    }
    flush();
    painter.end();
#if defined(__GLIBC__)
    // Stroking a wide curve takes a few large, short-lived buffers; between
    // them the event loop's small allocations pin the heap, so over a lesson
    // the freed space would stay resident. Give it back each time.
    malloc_trim(0);
#endif
}

} // namespace quarvelle
