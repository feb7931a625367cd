/*
 * Creates fonts on first request and caches them by point size, weight and pitch. They are sized
 * in pixels for the current placement, so a change of scale deletes them all, and an HFONT
 * obtained before such a placeAt must not be used after it.
 */
#include "window_fonts.h"

#include "fonts.h"

namespace quarvelle::windows {

void WindowFonts::placeAt(const Placement &placement)
{
    if (placement.scale != placement_.scale)
        release();
    placement_ = placement;
}

HFONT WindowFonts::proportional(double points, bool bold) { return find(points, bold, false); }

HFONT WindowFonts::fixed(double points) { return find(points, false, true); }

HFONT WindowFonts::find(double points, bool bold, bool fixed)
{
    for (const Made &m : made_)
        if (m.points == points && m.bold == bold && m.fixed == fixed)
            return m.font;
    const int pixels = placement_.fontPixels(points);
    HFONT font = fixed ? fixedGothicFont(pixels) : proportionalGothicFont(pixels, bold);
    made_.push_back({points, bold, fixed, font});
    return font;
}

void WindowFonts::release()
{
    for (const Made &m : made_)
        DeleteObject(m.font);
    made_.clear();
}

} // namespace quarvelle::windows
