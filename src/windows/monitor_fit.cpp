/*
 * Win32 rectangles for the monitor and window become the core's boxes, the core decides, and the
 * answer is returned as a scale or applied as a move. When a measurement fails, the asked scale is
 * returned or the window stays put.
 */
#include "monitor_fit.h"

namespace quarvelle::windows {

namespace {

bool workAreaOf(HWND window, RECT &area)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // Nearest, so a window lying wholly off the screens still gets a monitor.
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return false;
    area = monitor.rcWork;
    return true;
}

Box boxOf(const RECT &r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

} // namespace

WindowFit fitOnItsMonitor(HWND window, double asked)
{
    RECT area{};
    if (!workAreaOf(window, area))
        return {asked, {}};
    const UINT dpi = GetDpiForWindow(window);
    // Growing an empty client area leaves just the frame: edges of -8, -31, 8 and 8 give 16 by 39.
    RECT frame{0, 0, 0, 0};
    if (!AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                                  static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi))
        return {asked, {}};
    const Box work = boxOf(area), frameBox = boxOf(frame);
    // 144 DPI over the default 96 passes 1.5.
    return fitWindow({work.width, work.height}, {frameBox.width, frameBox.height}, asked,
                     dpi / static_cast<double>(USER_DEFAULT_SCREEN_DPI));
}

void keepOnItsMonitor(HWND window)
{
    RECT area{}, now{};
    if (!workAreaOf(window, area) || !GetWindowRect(window, &now))
        return;
    const Box kept = keptWithin(boxOf(now), boxOf(area));
    if (kept.left != now.left || kept.top != now.top)
        SetWindowPos(window, nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace quarvelle::windows
