#pragma once

#include "app/window/raster_surface.h"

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

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void matchResolution();

    RasterSurface surface_;
};

} // namespace quarvelle
