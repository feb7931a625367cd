#pragma once

#include "accessible_control.h"
#include "bitmap_surface.h"
#include "entry/fingers.h"
#include "lesson/lesson.h"
#include "lesson/lesson_panel.h"
#include "lesson/placement.h"
#include "lesson/quit_key.h"
#include "lesson_panel_face.h"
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
    // The lesson panel's key (full screen only, else none).
    HWND lessonPanelKey() const { return lessonPanel_.key(); }
    // The keyboard on a key of the window, the keypad's or 「終了」, as the
    // core decides, before the dialog manager (which would give Enter to a
    // default button) and the button's own handling of Space see it. True
    // when it was taken.
    bool takeKeyboard(const MSG &message);
    // Sees every message before it is handled: a key shows the focus mark,
    // a press of a mouse, pen or finger hides it.
    void watchInput(const MSG &message);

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
    // A key or 「終了」 pressed, by whatever pressed it.
    void pressPart(HWND part);
    std::optional<Key> keyOf(HWND part) const;
    bool takePointer(HWND key, UINT message, WPARAM wParam, LPARAM lParam);
    // A finger lifted on the quit key where it went down ends the program.
    bool takeQuitPointer(UINT message, WPARAM wParam, LPARAM lParam);
    void paintPlot(HWND plot);
    void paintPanel(HWND panel);
    AccessibleTexts plotTexts() const;
    AccessibleTexts panelTexts() const;
    // The full screen's layout on the window's screen now: the quit key's
    // and the lesson panel's boxes (full screen only).
    PanelLayout panelLayoutNow() const;
    Box quitKeyBox() const { return panelLayoutNow().quitKey; }
    // The focus mark: round which part, painted there, and kept up with the focus.
    std::optional<Box> markedBox(HWND part) const;
    void repaintMark(HWND part);
    void followFocus();
    void paintWindow();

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
    // In full screen only: the key that ends the program.
    HWND quit_ = nullptr;
    std::optional<int> quitFinger_;
    // The key Space went down on, shown held until Space comes up.
    HWND heldBySpace_ = nullptr;
    // In full screen only: the lesson panel beside the window, with its key.
    LessonPanelFace lessonPanel_;
    // Since the keyboard last moved or used the focus, and no pointer pressed;
    // and the part the mark is painted round (none while not shown).
    bool focusMarkShown_ = false;
    HWND marked_ = nullptr;
};

} // namespace quarvelle::windows
