/*
 * Shows the retained surface's image in a fixed square widget, following the screen's pixel ratio
 * at each paint.
 */
#include "plot_view.h"

#include <QPainter>

namespace quarvelle {

PlotView::PlotView(int side, QWidget *parent)
    : QWidget(parent)
    , surface_(side, devicePixelRatioF())
{
    setFixedSize(side, side);
    // Qt skips erasing the background, so paintEvent must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotView::paintEvent(QPaintEvent *)
{
    surface_.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    const QImage &image = surface_.image();
    painter.drawImage(QRectF(0, 0, width(), height()), image, QRectF(image.rect()));
}

} // namespace quarvelle
