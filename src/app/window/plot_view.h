#pragma once

#include "app/window/raster_surface.h"
#include "lesson/legend.h"
#include "lesson/plane_numbers.h"

#include <optional>
#include <vector>

#include <QFont>
#include <QStaticText>
#include <QWidget>

namespace quarvelle {

// Shows the retained drawing 1:1 in device pixels, and draws it again at the
// new resolution when the widget is resized or moves to a screen of another
// scale.
class PlotView final : public QWidget {
    Q_OBJECT
public:
    explicit PlotView(int side, QWidget *parent = nullptr);

    RasterSurface &surface() { return surface_; }
    const RasterSurface &surface() const { return surface_; }

    // The legend's graphs numbered over the picture and the axis numbers
    // (the lesson panel's), or none: without them the picture is exactly
    // the surface's.
    void showNumbers(const Legend *legend);
    // Where the axis numbers stand, in this widget's pixels, and their type.
    struct PlacedText {
        QRect box;
        QStaticText text;
    };
    void placeAxisNumbers(std::vector<PlacedText> numbers, const QFont &font);
    // The legend has changed: its numbers are placed again.
    void legendChanged();
    const std::vector<PlaneNumber> &numbers() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void matchResolution();

    RasterSurface surface_;
    const Legend *numbered_ = nullptr;
    // Drawn by the painter, not as labels: a label each would be one more
    // widget to paint on every press.
    std::vector<PlacedText> axisNumbers_;
    QFont axisNumberFont_;
    // Placed once for the legend and mapping they were placed at.
    mutable std::optional<std::vector<PlaneNumber>> numbers_;
    mutable int numbersSide_ = 0;
};

} // namespace quarvelle
