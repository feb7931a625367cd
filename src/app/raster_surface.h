#pragma once

#include "plot/device_mapping.h"
#include "plot/retained_surface.h"

#include <QImage>

namespace quarvelle {

// The retained drawing of the plot as a raster image at device resolution,
// drawn again, sharp, from the record when the display scale changes.
class RasterSurface final : public RetainedSurface {
public:
    explicit RasterSurface(int logicalSide, double devicePixelRatio = 1.0);

    // Redraws everything since the last clear at the new resolution.
    void setDevicePixelRatio(double ratio);

    const QImage &image() const { return image_; }
    const DeviceMapping &mapping() const { return mapping_; }
    int logicalSide() const { return logicalSide_; }

protected:
    void drawn(const Stroke &stroke) override;
    void cleared() override;

private:
    void fillBackground();

    int logicalSide_;
    DeviceMapping mapping_;
    QImage image_;
};

} // namespace quarvelle
