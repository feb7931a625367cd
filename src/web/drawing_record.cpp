/*
 * Turns each fill and stroke into numbers appended to one vector, through an OrderCanvas that
 * lives for a single call and only borrows the record's orders_.
 */
#include "drawing_record.h"

#include "plot/device_drawing.h"

namespace quarvelle {

namespace {

// Red 255, green 128, blue 0 gives 0xFF8000, or 16744448, which a double holds exactly.
double packed(Rgb c) { return (c.red << 16) | (c.green << 8) | c.blue; }

class OrderCanvas final : public DeviceCanvas {
public:
    explicit OrderCanvas(std::vector<double> &orders)
        : orders_(orders)
    {
    }

    void fillPixels(PixelRect rect, Rgb colour) override
    {
        orders_.insert(orders_.end(),
                       {fillOrder, packed(colour), double(rect.left), double(rect.top), double(rect.width),
                        double(rect.height)});
    }

    void strokePolyline(std::span<const DevicePoint> points, double width, Rgb colour) override
    {
        // The count precedes the coordinates so that a reader can find the next order: three
        // points take 4 + 6 = 10 numbers.
        orders_.insert(orders_.end(), {strokeOrder, packed(colour), width, double(points.size())});
        for (const DevicePoint &p : points)
            orders_.insert(orders_.end(), {p.x, p.y});
    }

private:
    std::vector<double> &orders_;
};

} // namespace

DrawingRecord::DrawingRecord(int logicalSide, double devicePixelRatio)
    : DeviceSurface(logicalSide, devicePixelRatio)
{
    // The base constructor cannot reach this class's override, so the first background is ordered
    // here.
    startPicture();
}

void DrawingRecord::startPicture()
{
    const int side = mapping().deviceSide();
    OrderCanvas(orders_).fillPixels({0, 0, side, side}, surfaceBackground);
}

void DrawingRecord::drawn(const Stroke &stroke)
{
    OrderCanvas canvas(orders_);
    drawStroke(stroke, mapping(), canvas);
}

void DrawingRecord::redraw(double devicePixelRatio)
{
    // Orders kept from before are in the old ratio's pixels.
    orders_.clear();
    redrawAt(devicePixelRatio);
}

} // namespace quarvelle
