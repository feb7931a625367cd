/*
 * Caches GDI fonts by pixel size and style, owning each handle until the scale changes or the
 * object is destroyed.
 */
#include "window_fonts.h"

#include "fonts.h"

namespace quarvelle::windows {

void WindowFonts::placeAt(const Placement &placement)
{
    // A new origin alone keeps the fonts; after a new scale, handles given out earlier are dead.
    if (placement.scale != placement_.scale)
        release();
    placement_ = placement;
}

HFONT WindowFonts::proportional(double points, bool bold) { return find(placement_.fontPixels(points), bold, false); }

HFONT WindowFonts::fixed(double points) { return find(placement_.fontPixels(points), false, true); }

HFONT WindowFonts::proportionalPixels(int pixels, bool bold) { return find(pixels, bold, false); }

HFONT WindowFonts::find(int pixels, bool bold, bool fixed)
{
    // Matched in pixels, so point sizes that come to the same pixels share one font.
    for (const Made &m : made_)
        if (m.pixels == pixels && m.bold == bold && m.fixed == fixed)
            return m.font;
    HFONT font = fixed ? fixedGothicFont(pixels) : proportionalGothicFont(pixels, bold);
    made_.push_back({pixels, bold, fixed, font});
    return font;
}

void WindowFonts::release()
{
    // Deleted before the list is cleared, which would lose the handles.
    for (const Made &m : made_)
        DeleteObject(m.font);
    made_.clear();
}

} // namespace quarvelle::windows
