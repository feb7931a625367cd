/*
 * Measures the window and its screen through Qt and leaves the decisions to fitWindow() and
 * keptWithin(); only keepOnItsScreen() acts, by moving the window.
 */
#include "app/window/screen_fit.h"

#include <QScreen>
#include <QWidget>

namespace quarvelle {

namespace {

Box boxOf(const QRect &r) { return {r.x(), r.y(), r.width(), r.height()}; }

} // namespace

WindowFit fitOnItsScreen(const QWidget &window, double asked)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return {asked, {}};
    const QRect area = screen->availableGeometry(), frame = window.frameGeometry(), client = window.geometry();
    // A frame of 816 × 639 round a client area of 800 × 600 passes 16 × 39.
    return fitWindow({area.width(), area.height()}, {frame.width() - client.width(), frame.height() - client.height()},
                     asked);
}

void keepOnItsScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const Box frame = boxOf(window.frameGeometry());
    const Box kept = keptWithin(frame, boxOf(screen->availableGeometry()));
    // move() sets the frame's corner, so the frame is compared, not the client area.
    if (kept.left != frame.left || kept.top != frame.top)
        window.move(kept.left, kept.top);
}

} // namespace quarvelle
