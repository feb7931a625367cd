#pragma once

#include "plot/device_drawing.h"
#include "plot/device_surface.h"

#include <QImage>
#include <QPainter>

namespace quarvelle {

// Bands and curves drawn into an image: bands straight into its rows,
// curves antialiased by a painter begun on the first of them.
class ImageCanvas final : public DeviceCanvas {
public:
    explicit ImageCanvas(QImage &image);

    // Only what lies in the image is written.
    void fillPixels(PixelRect band, Rgb colour) override;
    void strokePolyline(std::span<const DevicePoint> points, double width, Rgb colour) override;

    bool painted() const { return painter_.isActive(); }

private:
    QImage &image_;
    QPainter painter_;
};

// The retained drawing of the plot as a raster image at device resolution,
// drawn again, sharp, from the record when the display scale changes
// (setDevicePixelRatio).
class RasterSurface final : public DeviceSurface {
public:
    explicit RasterSurface(int logicalSide, double devicePixelRatio = 1.0);

    // Null while no picture could be made at all.
    const QImage &image() const { return image_; }

protected:
    void drawn(const Stroke &stroke) override;
    bool makeRoom(int side) override;
    void startPicture() override;

private:
    QImage image_;
};

} // namespace quarvelle
