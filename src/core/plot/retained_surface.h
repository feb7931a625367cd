#pragma once

#include "surface.h"

#include <vector>

namespace quarvelle {

// One line or joined polyline as it was drawn, in surface coordinates.
struct Stroke {
    int penWidth = 1;
    Rgb colour;
    std::vector<PointF> points;
    bool operator==(const Stroke &) const = default;
};

// A surface that keeps what was drawn since the last clear, so that a face
// can draw it again, sharp, at whatever resolution it shows it. Faces hear
// of each new stroke and of each clear as they happen.
class RetainedSurface : public Surface {
public:
    void line(PointF from, PointF to) override;
    void polyline(std::span<const PointF> points) override;
    void clear() override;

    // What was drawn since the last clear, oldest first. A curve drawn again
    // over itself is kept once, at its latest place.
    const std::vector<Stroke> &strokes() const { return strokes_; }

protected:
    virtual void drawn(const Stroke &) { }
    virtual void cleared() { }

private:
    void record(std::span<const PointF> points);

    std::vector<Stroke> strokes_;
};

} // namespace quarvelle
