/*
 * Draws each graph's number as a filled box with its mark, after a line to it where the number is
 * joined. Everything is given in device pixels, so the painter is scaled meanwhile and then
 * restored for its caller.
 */
#include "app/window/plane_numbers_painter.h"

#include "app/window/fonts.h"

namespace quarvelle {

namespace {

QColor qColor(Rgb c) { return QColor(c.red, c.green, c.blue); }

} // namespace

void paintNumbers(QPainter &painter, const std::vector<PlaneNumber> &numbers, double toWidget)
{
    if (numbers.empty())
        return;
    painter.save();
    // An 800-pixel image in a widget 400 wide gives 0.5, so a box at 200 lands at 100.
    painter.scale(toWidget, toWidget);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlaneNumber &n : numbers) {
        const QColor colour = qColor(n.colour);
        // The line first: the box covers its end.
        if (n.joined) {
            painter.setPen(QPen(colour, n.lineWidth, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(n.from.x, n.from.y), QPointF(n.to.x, n.to.y));
        }
        const QRect box(n.box.left, n.box.top, n.box.width, n.box.height);
        painter.fillRect(box, qColor(planeNumberBackground));
        painter.setPen(colour);
        // The font carries over from one number to the next and is made again only where it
        // doesn't fit.
        if (painter.font().pixelSize() != n.fontPixels || !painter.font().bold())
            painter.setFont(proportionalGothicFont(n.fontPixels, true));
        painter.drawText(box, Qt::AlignCenter, QString::fromUtf8(n.mark.data(), qsizetype(n.mark.size())));
    }
    painter.restore();
}

} // namespace quarvelle
