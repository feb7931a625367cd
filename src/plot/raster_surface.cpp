#include "raster_surface.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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
        const QRect band = vertical ? QRect(across.first, along.first, across.count, along.count)
                                    : QRect(along.first, across.first, along.count, across.count);
        QPainter painter(&image_);
        painter.fillRect(band.intersected(image_.rect()), colour);
        return;
    }

    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(p.size()));
    for (const PointF &point : p)
        polygon.append({mapping_.toDevice(point.x), mapping_.toDevice(point.y)});

    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, mapping_.penWidth(stroke.penWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(polygon);
}

} // namespace quarvelle
