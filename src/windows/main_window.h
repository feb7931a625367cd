#pragma once

#include "accessible_face.h"
#include "bitmap_surface.h"
#include "entry/fingers.h"
#include "lesson/lesson.h"
#include "lesson/placement.h"
#include "startup/window_options.h"
#include "window_fonts.h"

#include <windows.h>

#include <array>
#include <optional>

namespace quarvelle::windows {

// The one window: keypad, formula display and drawing surface, bound to the
// lesson. Everything it shows and says comes from the core.
class MainWindow {
public:
    explicit MainWindow(WindowOptions options);
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    // Registers the window classes and opens the window. False, with the
    // system's error in GetLastError(), when no window can be made.
    bool open(HINSTANCE instance, int show);

    HWND handle() const { return window_; }
    HWND key(Key key) const { return keys_[static_cast<int>(key) - 1]; }
    // Enter presses the focused key, as Space does (the dialog manager's
    // default button would otherwise take it). True when it was taken.
    bool pressFocusedKeyOnEnter(const MSG &message);

private:
    static LRESULT CALLBACK windowProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK plotProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK panelProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK keyProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    // The surface and the panel: painted by the window, described by the core.
    static LRESULT partProcedure(HWND, UINT, WPARAM, LPARAM, void (MainWindow::*paint)(HWND),
                                 AccessibleTexts (MainWindow::*texts)() const);
    static MainWindow *of(HWND window);

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createParts();
    void settleKeys();
    // The placement for the window's screen now: its scale follows the
    // screen's DPI, or the screen itself when full.
    Placement placementFor(UINT dpi, int clientWidth, int clientHeight) const;
    void fitFrame(UINT dpi, const RECT *suggested);
    void place(const Placement &placement);
    void press(int id, HWND key);
    std::optional<Key> keyOf(HWND part) const;
    bool takePointer(HWND key, UINT message, WPARAM wParam, LPARAM lParam);
    void paintPlot(HWND plot);
    void paintPanel(HWND panel);
    AccessibleTexts plotTexts() const;
    AccessibleTexts panelTexts() const;

    WindowOptions options_;
    // Where the parts stand now; none before the first placing.
    std::optional<Placement> placement_;
    // The DPI of the title bar's icons.
    UINT iconDpi_ = 0;
    BitmapSurface surface_;
    Lesson lesson_;
    Fingers fingers_;
    WindowFonts fonts_;
    HBRUSH windowBrush_ = nullptr;
    HWND window_ = nullptr;
    HWND plot_ = nullptr;
    HWND panel_ = nullptr;
    HWND focused_ = nullptr;
    std::array<HWND, keyCount> keys_{};
};

} // namespace quarvelle::windows
