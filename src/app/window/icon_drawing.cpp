/*
 * Paints the icon in layers, each over the last: face, grid, axes, curve and border.
 */
#include "app/window/icon_drawing.h"

#include <QPainter>
#include <QPainterPath>

namespace quarvelle {

QImage iconImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of a 32-unit square: at side 64 the scale is 2, so the 1.6 pen
    // draws 3.2 pixels wide.
    p.scale(side / 32.0, side / 32.0);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 128));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 3, 3);

    p.setPen(QPen(QColor(0, 0, 0, 90), 0.6));
    for (int k = 4; k <= 28; k += 4) {
        p.drawLine(QPointF(k, 2), QPointF(k, 30));
        p.drawLine(QPointF(2, k), QPointF(30, k));
    }
    p.setPen(QPen(Qt::black, 1.6));
    p.drawLine(QPointF(16, 2), QPointF(16, 30));
    p.drawLine(QPointF(2, 20), QPointF(30, 20));

    // A parabola through the origin at (16, 20).
    QPainterPath curve;
    for (int i = 0; i <= 40; ++i) {
        const double x = -3.3 + i * 6.6 / 40;
        // y is subtracted because it grows downwards: x = 3.3 lands near (29.2, 3.7), inside the
        // face.
        const QPointF point(16 + 4 * x, 20 - 1.5 * x * x);
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.setPen(QPen(QColor(0, 0, 255), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The face's yellow brush is still set; left on, it would fill the curve and, with the border,
    // cover the drawing.
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);

    p.setPen(QPen(QColor(90, 90, 40), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 3, 3);
    return image;
}

} // namespace quarvelle
