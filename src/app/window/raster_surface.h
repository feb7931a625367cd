#pragma once

#include "plot/device_surface.h"

#include <QImage>

namespace quarvelle {

// The retained drawing of the plot as a raster image at device resolution,
// drawn again, sharp, from the record when the display scale changes.
class RasterSurface final : public DeviceSurface {
public:
    explicit RasterSurface(int logicalSide, double devicePixelRatio = 1.0);

    // Redraws everything since the last clear at the new resolution.
    void setDevicePixelRatio(double ratio);

    const QImage &image() const { return image_; }

protected:
    void drawn(const Stroke &stroke) override;
    void startPicture() override;

private:
    QImage image_;
};

} // namespace quarvelle
