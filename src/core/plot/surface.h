#pragma once

#include <cstdint>
#include <span>

namespace quarvelle {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb &) const = default;
};

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb surfaceBackground{255, 255, 128};

// A point in the surface's own coordinates: 0..20 on both axes, y downwards.
struct PointF {
    float x = 0, y = 0;
    bool operator==(const PointF &) const = default;
};

inline constexpr float surfaceUnits = 20.0f;

// The drawing surface as the plot code sees it: a pen (width in whole
// device-independent pixels, not scaled with the coordinates) and lines.
class Surface {
public:
    virtual ~Surface() = default;

    void setPenWidth(int pixels) { penWidth_ = pixels; }
    void setPenColour(Rgb colour) { penColour_ = colour; }
    int penWidth() const { return penWidth_; }
    Rgb penColour() const { return penColour_; }

    virtual void line(PointF from, PointF to) = 0;
    // Joined segments through the points, with clean joins at wide pens.
    virtual void polyline(std::span<const PointF> points) = 0;
    // Fills the surface with its background and forgets everything drawn.
    virtual void clear() = 0;

private:
    int penWidth_ = 1;
    Rgb penColour_ = black;
};

} // namespace quarvelle
