/*
 * Shows the surface's image across the whole widget and, while a legend is set, the axis numbers
 * and graph numbers over it. Resizing and painting both bring the surface to the shown resolution
 * first; the graph numbers are placed when asked for and kept until the legend or the resolution
 * changes.
 */
#include "app/window/plot_view.h"

#include "app/window/plane_numbers_painter.h"

#include <QPainter>

namespace quarvelle {

PlotView::PlotView(int side, QWidget *parent)
    : QWidget(parent)
    , surface_(side, devicePixelRatioF())
{
    resize(side, side);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// At a pixel ratio of 2, a surface of side 400 shown 600 wide gets ratio 3: 400 × 3 are the 1200
// device pixels it covers.
void PlotView::matchResolution()
{
    // Scaled with the window, the surface is drawn at its shown size: one
    // image pixel for each device pixel of the widget.
    surface_.setDevicePixelRatio(devicePixelRatioF() * width() / surface_.logicalSide());
}

void PlotView::resizeEvent(QResizeEvent *) { matchResolution(); }

void PlotView::paintEvent(QPaintEvent *)
{
    matchResolution();
    QPainter painter(this);
    const QImage &image = surface_.image();
    painter.drawImage(QRectF(0, 0, width(), height()), image, QRectF(image.rect()));
    if (!numbered_)
        return;
    painter.setFont(axisNumberFont_);
    painter.setPen(Qt::black);
    for (const PlacedText &n : axisNumbers_) {
        const QSizeF size = n.text.size();
        painter.drawStaticText(QPointF(n.box.x() + (n.box.width() - size.width()) / 2,
                                       n.box.y() + (n.box.height() - size.height()) / 2),
                               n.text);
    }
    // A null image has width 0, which must not become the divisor.
    if (!image.isNull())
        paintNumbers(painter, numbers(), double(width()) / image.width());
}

void PlotView::placeAxisNumbers(std::vector<PlacedText> numbers, const QFont &font)
{
    for (PlacedText &n : numbers)
        n.text.prepare(QTransform(), font);
    axisNumbers_ = std::move(numbers);
    axisNumberFont_ = font;
    update();
}

void PlotView::showNumbers(const Legend *legend)
{
    // Only the pointer is kept, so the legend must stay alive while it is shown.
    numbered_ = legend;
    legendChanged();
}

void PlotView::legendChanged()
{
    // The side is the only thing numbers() checks for itself, so a changed legend has to drop the
    // cache here.
    numbers_.reset();
    update();
}

const std::vector<PlaneNumber> &PlotView::numbers() const
{
    static const std::vector<PlaneNumber> none;
    if (!numbered_)
        return none;
    if (!numbers_ || numbersSide_ != surface_.mapping().deviceSide()) {
        numbers_ = planeNumbers(*numbered_, surface_.mapping());
        numbersSide_ = surface_.mapping().deviceSide();
    }
    return *numbers_;
}

} // namespace quarvelle
