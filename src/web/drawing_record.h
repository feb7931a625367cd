#pragma once

#include "plot/device_surface.h"

#include <vector>

namespace quarvelle {

// Drawing orders for the page's canvas, one flat array of numbers so that
// the page reads them straight out of the wasm memory:
//   fillOrder,   colour, left, top, width, height        (whole device pixels)
//   strokeOrder, colour, width, n, x0, y0 … x(n-1), y(n-1) (round caps and joins)
// A colour is 0xRRGGBB.
inline constexpr int fillOrder = 1;
inline constexpr int strokeOrder = 2;

// The surface of the web page: keeps what was drawn, as every face does, and
// writes the orders for what the last key drew at the current device pixel
// ratio. A clear starts the orders with the whole background, so they then
// paint the canvas from scratch.
class DrawingRecord final : public DeviceSurface {
public:
    DrawingRecord(int logicalSide, double devicePixelRatio);

    // Starts a new batch of orders: the next key's drawing.
    void beginBatch() { orders_.clear(); }

    // Everything since the last clear, from scratch, at the new ratio.
    void redraw(double devicePixelRatio);

    const std::vector<double> &orders() const { return orders_; }

protected:
    void drawn(const Stroke &stroke) override;
    void startPicture() override;

private:
    std::vector<double> orders_;
};

} // namespace quarvelle
