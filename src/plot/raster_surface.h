#pragma once

#include "device_mapping.h"
#include "surface.h"

#include <QImage>

#include <vector>

namespace quarvelle {

// The retained drawing of the plot: a raster image at device resolution, plus
// a record of what was drawn since the last clear, so that the picture can be
// drawn again, sharp, when the display scale changes.
class RasterSurface final : public Surface {
public:
    explicit RasterSurface(int logicalSide, double devicePixelRatio = 1.0);

    void line(PointF from, PointF to) override;
    void polyline(std::span<const PointF> points) override;
    void clear() override;

    // Redraws everything since the last clear at the new resolution.
    void setDevicePixelRatio(double ratio);

    const QImage &image() const { return image_; }
    const DeviceMapping &mapping() const { return mapping_; }
    int logicalSide() const { return logicalSide_; }

    struct Stroke {
        int penWidth;
        Rgb colour;
        std::vector<PointF> points;
        bool operator==(const Stroke &) const = default;
    };
    // What was drawn since the last clear, oldest first. A curve drawn again
    // over itself is kept once, at its latest place.
    const std::vector<Stroke> &strokes() const { return strokes_; }

private:
    void record(std::span<const PointF> points);
    void render(const Stroke &stroke);
    void fillBackground();

    int logicalSide_;
    DeviceMapping mapping_;
    QImage image_;
    std::vector<Stroke> strokes_;
};

} // namespace quarvelle
