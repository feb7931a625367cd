#pragma once

#include "accessible_rows.h"
#include "lesson/lesson.h"
#include "lesson/lesson_panel.h"
#include "lesson/placement.h"
#include "plot/device_mapping.h"
#include "square_bitmap.h"
#include "window_fonts.h"

#include <windows.h>

#include <cstdint>

namespace quarvelle::windows {

// The lesson panel beside the window in full screen, as the core lays it
// out: the legend and the table of values (two child windows, read by
// screen readers as a list and a table), the key that shows or hides them,
// and what they add to the plane (the graphs' numbers, the axis numbers).
// Hidden, nothing of it is drawn and the plane is the window's own.
class LessonPanelFace {
public:
    // How the plane's picture with the numbers is made: CreateDIBSection,
    // or a stand-in that fails as it would when memory runs out.
    using MakeBitmap = SquareBitmap::MakeBitmap;

    LessonPanelFace(const Lesson &lesson, WindowFonts &fonts, MakeBitmap makeBitmap = CreateDIBSection)
        : lesson_(lesson)
        , fonts_(fonts)
        , overlay_(makeBitmap)
    {
    }
    LessonPanelFace(const LessonPanelFace &) = delete;
    LessonPanelFace &operator=(const LessonPanelFace &) = delete;

    // Makes the panel's parts in `window`, the key with control number
    // `keyControl`, where `placement` and `layout` put them.
    void create(HWND window, int keyControl, const Placement &placement, const PanelLayout &layout);
    bool made() const { return key_ != nullptr; }
    HWND key() const { return key_; }
    bool shown() const { return shown_; }

    // The parts where a new placement puts them, in its type.
    void place(const Placement &placement, const PanelLayout &layout);
    // The key's press: shows what was hidden, or hides it. Moves nothing.
    void toggle(HWND plot);
    // After a key of the lesson: the legend and the table read and drawn afresh.
    void legendChanged();

    // The plane as the surface drew it (`picture`, side × side device
    // pixels) with the graphs' numbers on it, into `dc`. False, having
    // drawn nothing, while the panel is hidden or not made.
    bool paintPlane(HDC dc, HDC picture, const DeviceMapping &mapping);
    // The axis numbers on the plane at `origin` (the surface's placed box).
    void paintAxisNumbers(HDC dc, Box origin) const;

private:
    static LRESULT CALLBACK partProcedure(HWND, UINT, WPARAM, LPARAM);
    void paintLegend(HDC dc) const;
    void paintTable(HDC dc) const;
    AccessibleRows legendRows() const;
    AccessibleRows tableRows() const;
    // A box of the layout in a part's client area.
    RECT inPart(Box box, Box part) const;
    Box legendBox() const;
    Box tableBox() const;

    const Lesson &lesson_;
    WindowFonts &fonts_;
    Placement placement_;
    PanelLayout layout_{};
    bool shown_ = true;
    HWND key_ = nullptr;
    HWND legend_ = nullptr;
    HWND table_ = nullptr;
    // The plane with the numbers on it, drawn off the screen.
    SquareBitmap overlay_;
};

} // namespace quarvelle::windows
