#include "app/window/plot_view.h"

#include <QPainter>

namespace quarvelle {

PlotView::PlotView(int side, QWidget *parent)
    : QWidget(parent)
    , surface_(side, devicePixelRatioF())
{
    resize(side, side);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotView::matchResolution()
{
    // Scaled with the window, the surface is drawn at its shown size: one
    // image pixel for each device pixel of the widget.
    surface_.setDevicePixelRatio(devicePixelRatioF() * width() / surface_.logicalSide());
}

void PlotView::resizeEvent(QResizeEvent *)
{
    matchResolution();
}

void PlotView::paintEvent(QPaintEvent *)
{
    matchResolution();
    QPainter painter(this);
    const QImage &image = surface_.image();
    painter.drawImage(QRectF(0, 0, width(), height()), image, QRectF(image.rect()));
}

} // namespace quarvelle
