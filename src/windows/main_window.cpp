#include "main_window.h"

#include "accessible_control.h"
#include "announcement.h"
#include "entry/formula_text.h"
#include "entry/key_order.h"
#include "entry/key_table.h"
#include "key_strokes.h"
#include "lesson/description.h"
#include "lesson/focus_mark.h"
#include "lesson/layout.h"
#include "lesson/panel_key.h"
#include "messages.h"
#include "monitor_fit.h"
#include "wide.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace quarvelle::windows {

namespace {

constexpr wchar_t windowClass[] = L"Quarvelle";
constexpr wchar_t plotClass[] = L"QuarvellePlot";
constexpr wchar_t panelClass[] = L"QuarvellePanel";

constexpr UINT_PTR settleTimer = 1;
// Posted behind input, so that the focus is looked at once the input moved it.
constexpr UINT followFocusMessage = WM_APP + 1;

constexpr DWORD fixedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD fullScreenStyle = WS_POPUP | WS_SYSMENU; // Alt+F4 and the taskbar's close

COLORREF colorOf(Rgb c) { return RGB(c.red, c.green, c.blue); }
RECT rectOf(Box b) { return {b.left, b.top, b.left + b.width, b.top + b.height}; }

Box relativeTo(Box box, Box origin) { return {box.left - origin.left, box.top - origin.top, box.width, box.height}; }

// A press held on a key is a press, not the pen's right click; a flick is no
// gesture.
void plainTouch(HWND window)
{
    constexpr auto noPressAndHold = 0x00000001, noFlicks = 0x00010000;
    SetPropW(window, L"MicrosoftTabletPenServiceProperty", reinterpret_cast<HANDLE>(noPressAndHold | noFlicks));
}

// A key's control number: clear of IDOK and IDCANCEL (1 and 2), which the
// dialog manager sends for Enter and Escape to the control of that number.
constexpr int firstKeyControl = 100;
int controlOf(Key key) { return firstKeyControl + static_cast<int>(key); }
constexpr int quitControl = 200;
constexpr int panelKeyControl = 201;

} // namespace

MainWindow::MainWindow(WindowOptions options)
    : options_(options)
    , surface_(plotSide)
    , lesson_(surface_)
    , lessonPanel_(lesson_, fonts_)
{
    // What the window's Load did: grid and entry state, before it is shown.
    lesson_.load();
}

bool MainWindow::open(HINSTANCE instance, int show)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    windowBrush_ = CreateSolidBrush(colorOf(windowBackground));

    WNDCLASSEXW main{};
    main.cbSize = sizeof(main);
    main.lpfnWndProc = windowProcedure;
    main.hInstance = instance;
    // The icons at the system's DPI; another DPI loads its own sizes.
    iconDpi_ = GetDpiForSystem();
    main.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    main.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    main.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    main.hbrBackground = windowBrush_;
    main.lpszClassName = windowClass;
    WNDCLASSEXW plot = main;
    plot.lpfnWndProc = plotProcedure;
    plot.hbrBackground = nullptr; // the picture covers it all
    plot.hIcon = plot.hIconSm = nullptr;
    plot.lpszClassName = plotClass;
    WNDCLASSEXW panel = plot;
    panel.lpfnWndProc = panelProcedure;
    panel.lpszClassName = panelClass;
    if (!RegisterClassExW(&main) || !RegisterClassExW(&plot) || !RegisterClassExW(&panel))
        return false;

    const DWORD style = (options_.fullScreen ? fullScreenStyle : fixedStyle) | WS_CLIPCHILDREN;
    // Made at its size for the system's DPI, so that on most screens the
    // fitting below moves nothing.
    const UINT dpi = GetDpiForSystem();
    const Box client = placementFor(dpi, 0, 0).client();
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi);
    const std::wstring title = wide(windowTitle);
    window_ = CreateWindowExW(0, windowClass, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this);
    if (!window_)
        return false;
    // As large as asked, or as the monitor the window opens on holds; only
    // here, so that a window moved later keeps its size.
    if (!options_.fullScreen) {
        const WindowFit fit = fitOnItsMonitor(window_, options_.scale);
        options_.scale = fit.scale;
        if (!fit.notice.empty())
            sayOnConsole(fit.notice + "\n");
    }
    fitFrame(GetDpiForWindow(window_), nullptr);
    if (!options_.fullScreen)
        keepOnItsMonitor(window_);
    ShowWindow(window_, show);
    UpdateWindow(window_);
    SetFocus(plot_);
    // A timer's message comes only once nothing is left to paint.
    SetTimer(window_, settleTimer, USER_TIMER_MINIMUM, nullptr);
    return true;
}

MainWindow *MainWindow::of(HWND window)
{
    return reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<MainWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    MainWindow *self = of(window);
    return self ? self->handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createParts();
        return 0;
    case WM_SIZE:
        if (plot_ && wParam != SIZE_MINIMIZED)
            place(placementFor(GetDpiForWindow(window_), LOWORD(lParam), HIWORD(lParam)));
        return 0;
    case WM_DPICHANGED:
        fitFrame(HIWORD(wParam), reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_DISPLAYCHANGE:
        if (options_.fullScreen)
            fitFrame(GetDpiForWindow(window_), nullptr);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            pressPart(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_PAINT:
        paintWindow();
        return 0;
    case WM_UPDATEUISTATE:
        // Windows' own keyboard cue: the dialog manager clears the hidden
        // focus when Tab or an arrow moves it.
        if (LOWORD(wParam) == UIS_CLEAR && (HIWORD(wParam) & UISF_HIDEFOCUS)) {
            focusMarkShown_ = true;
            followFocus();
        }
        break;
    case followFocusMessage:
        followFocus();
        return 0;
    case WM_CTLCOLORBTN:
        // The corners around a themed key show the window's green.
        return reinterpret_cast<LRESULT>(windowBrush_);
    case WM_ACTIVATE:
        // The focus comes back to the key it left, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focused_ = GetFocus();
        } else {
            SetFocus(focused_ && IsChild(window_, focused_) ? focused_ : plot_);
            PostMessageW(window_, followFocusMessage, 0, 0);
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == settleTimer) {
            KillTimer(window_, settleTimer);
            settleKeys();
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::createParts()
{
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    plainTouch(window_);
    // Made where the window's placement puts them: moving them after would
    // take the windowing system's time for each.
    RECT client{};
    GetClientRect(window_, &client);
    const Placement placement = placementFor(GetDpiForWindow(window_), client.right, client.bottom);
    const auto create = [&](const wchar_t *windowClass, const std::wstring &text, DWORD style, Box box, int id) {
        box = placement.place(box);
        return CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, box.left,
                               box.top, box.width, box.height, window_, reinterpret_cast<HMENU>(INT_PTR(id)), instance,
                               nullptr);
    };
    // Created in the focus order: the surface, then the keys in the core's order.
    plot_ = create(plotClass, wide(plotAccessibleName), WS_TABSTOP, plotBox, 0);
    // Windows tabs through child windows in the order they were made.
    for (const Key focused : keyFocusOrder) {
        const KeySpec &k = keySpecOf(focused);
        const int id = static_cast<int>(k.key);
        HWND key = create(L"BUTTON", wide(k.caption), WS_TABSTOP | BS_PUSHBUTTON, keyBox(k), controlOf(k.key));
        keys_[id - 1] = key;
    }
    if (options_.fullScreen) {
        const PanelLayout layout = panelLayoutNow();
        quit_ = create(L"BUTTON", wide(quitCaption), WS_TABSTOP | BS_PUSHBUTTON, layout.quitKey, quitControl);
        lessonPanel_.create(window_, panelKeyControl, placement, layout);
        // Tab reaches the keys beside the window after the key the core puts
        // them behind, in the core's order.
        HWND after = key(besideKeysFollow);
        for (const BesideKey beside : fullScreenTabOrder) {
            HWND part = beside == BesideKey::Quit ? quit_ : lessonPanel_.key();
            if (!part)
                continue;
            SetWindowPos(part, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            after = part;
        }
    }
    panel_ = create(panelClass, L"", 0, panelBox, 0);
    place(placement);
}

// What no one sees, left until the first frame is on the screen: each costs
// the windowing system's time. A key pressed before still presses; a screen
// reader asking before reads its caption.
void MainWindow::settleKeys()
{
    for (HWND key : keys_) {
        SetWindowSubclass(key, keyProcedure, 0, 0);
        plainTouch(key);
    }
    for (HWND beside : {quit_, lessonPanel_.key()}) {
        if (beside) {
            SetWindowSubclass(beside, keyProcedure, 0, 0);
            plainTouch(beside);
        }
    }
}

Placement MainWindow::placementFor(UINT dpi, int clientWidth, int clientHeight) const
{
    if (options_.fullScreen)
        return fullScreenWithPanel(clientWidth, clientHeight).window;
    return Placement{options_.scale * dpi / USER_DEFAULT_SCREEN_DPI};
}

void MainWindow::fitFrame(UINT dpi, const RECT *suggested)
{
    // The title bar's and Alt+Tab's icons at this DPI's sizes, from the sizes in the resources.
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    for (const auto &[which, metric] : {std::pair{ICON_SMALL, SM_CXSMICON}, std::pair{ICON_BIG, SM_CXICON}}) {
        const int side = GetSystemMetricsForDpi(metric, dpi);
        HANDLE icon =
            dpi == iconDpi_ ? nullptr : LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, LR_SHARED);
        if (icon)
            SendMessageW(window_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
    iconDpi_ = dpi;
    if (options_.fullScreen) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT &r = monitor.rcMonitor;
        SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return;
    }
    // The client area exactly the placement's, whatever the frame's size at this DPI.
    const Box client = placementFor(dpi, 0, 0).client();
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), dpi);
    RECT now{};
    GetWindowRect(window_, &now);
    const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
    // Made at its size, as mostly at start, the window is not moved: even a
    // move to where it is takes the windowing system's time.
    if (suggested || now.right - now.left != frame.right - frame.left
        || now.bottom - now.top != frame.bottom - frame.top)
        SetWindowPos(window_, nullptr, at.x, at.y, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    RECT inside{};
    GetClientRect(window_, &inside);
    place(placementFor(dpi, inside.right, inside.bottom));
}

void MainWindow::place(const Placement &placement)
{
    // Placing the parts again where they stand would only cost time (the
    // window is placed as it is made, then fitted to its screen).
    if (placement_ == placement)
        return;
    placement_ = placement;
    fonts_.placeAt(placement);
    const auto move = [this](HWND part, Box b) {
        RECT now{};
        GetWindowRect(part, &now);
        MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT *>(&now), 2);
        if (now.left != b.left || now.top != b.top || now.right - now.left != b.width
            || now.bottom - now.top != b.height)
            MoveWindow(part, b.left, b.top, b.width, b.height, FALSE);
    };
    const Box plot = placement.place(plotBox);
    move(plot_, plot);
    // One bitmap pixel for each device pixel of the surface as placed.
    surface_.setDevicePixelRatio(plot.width / static_cast<double>(plotSide));
    move(panel_, placement.place(panelBox));
    for (const KeySpec &k : keypad) {
        HWND key = keys_[static_cast<int>(k.key) - 1];
        move(key, placement.place(keyBox(k)));
        SendMessageW(key, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.proportional(k.pointSize)), FALSE);
    }
    if (quit_) {
        const PanelLayout layout = panelLayoutNow();
        move(quit_, placement.place(layout.quitKey));
        SendMessageW(quit_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.proportional(quitPointSize)), FALSE);
        lessonPanel_.place(placement, layout);
    }
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::press(int id, HWND key)
{
    if (!keySpecOf(id) || key != keys_[id - 1])
        return;
    const Entry &entry = lesson_.entry();
    const FormulaDisplay displayBefore = entry.display;
    const std::string formulaBefore = spokenFormula(entry.display);
    const std::string graphsBefore = graphsDescription(lesson_.graphs());
    const std::size_t legendBefore = lesson_.legend().size();
    const std::optional<double> drawn = lesson_.press(static_cast<Key>(id));
    // A graph is numbered only once, so the legend changes only in length.
    if (lesson_.legend().size() != legendBefore)
        lessonPanel_.legendChanged();
    // Only what changed is painted again.
    if (entry.display != displayBefore)
        InvalidateRect(panel_, nullptr, FALSE);
    if (drawn || id == static_cast<int>(Key::Clear))
        InvalidateRect(plot_, nullptr, FALSE);
    // The setters of other faces tell screen readers only of a change; so here.
    if (spokenFormula(entry.display) != formulaBefore)
        accessibleTextsChanged(panel_);
    if (graphsDescription(lesson_.graphs()) != graphsBefore)
        accessibleTextsChanged(plot_);
    announce(key, lesson_.announcement());
}

std::optional<Key> MainWindow::keyOf(HWND part) const
{
    const auto key = std::find(keys_.begin(), keys_.end(), part);
    return key == keys_.end() ? std::nullopt : std::optional<Key>(static_cast<Key>(key - keys_.begin() + 1));
}

// Fingers and pens on the keys press what the core decides on every face:
// each the key it lifts on, so two fingers on two keys press both, where
// the buttons' own press, fed the system's one emulated mouse, would take
// one; one that slides off presses nothing. Windows sends all of a
// pointer's messages to the key it went down on, each with where the
// pointer is on the screen. Taken here, they make no emulated mouse.
bool MainWindow::takePointer(HWND key, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_POINTERDOWN && message != WM_POINTERUPDATE && message != WM_POINTERUP
        && message != WM_POINTERCAPTURECHANGED)
        return false;
    const int finger = GET_POINTERID_WPARAM(wParam);
    const std::optional<Key> under = message == WM_POINTERDOWN
        ? keyOf(key)
        : keyOf(WindowFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
    if (const std::optional<Key> held = fingers_.heldBy(finger))
        SendMessageW(this->key(*held), BM_SETSTATE, FALSE, 0);
    if (message == WM_POINTERDOWN) {
        // The focus stays where it is, as on the other faces.
        fingers_.down(finger, under);
    } else if (message == WM_POINTERUP) {
        if (const std::optional<Key> pressed = fingers_.up(finger, under))
            press(static_cast<int>(*pressed), this->key(*pressed));
    } else if (message == WM_POINTERCAPTURECHANGED) {
        fingers_.cancel(finger);
    }
    // Held while the pointer stays on the key it went down on.
    if (const std::optional<Key> held = fingers_.heldBy(finger); held && held == under)
        SendMessageW(this->key(*held), BM_SETSTATE, TRUE, 0);
    return true;
}

bool MainWindow::takeQuitPointer(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int finger = GET_POINTERID_WPARAM(wParam);
    switch (message) {
    case WM_POINTERDOWN:
        quitFinger_ = finger;
        SendMessageW(quit_, BM_SETSTATE, TRUE, 0);
        return true;
    case WM_POINTERUPDATE:
        return true;
    case WM_POINTERUP:
        if (quitFinger_ == finger && WindowFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == quit_) {
            DestroyWindow(window_); // at once, as the close box
            return true;
        }
        [[fallthrough]];
    case WM_POINTERCAPTURECHANGED:
        if (quitFinger_ == finger) {
            quitFinger_.reset();
            SendMessageW(quit_, BM_SETSTATE, FALSE, 0);
        }
        return true;
    }
    return false;
}

bool MainWindow::takeKeyboard(const MSG &message)
{
    const std::optional<KeyStroke> stroke = keyStrokeOf(message.message, message.wParam, message.lParam);
    if (!stroke)
        return false;
    // A key Space holds is let go of once the focus has left it.
    if (heldBySpace_ && heldBySpace_ != GetFocus()) {
        SendMessageW(heldBySpace_, BM_SETSTATE, FALSE, 0);
        heldBySpace_ = nullptr;
    }
    HWND part = message.hwnd; // the focused control
    const bool panelKey = lessonPanel_.made() && part == lessonPanel_.key();
    if (!part || (part != quit_ && !panelKey && !keyOf(part)))
        return false;
    switch (keyboardOnFocusedKey(stroke->key, stroke->motion, part == heldBySpace_)) {
    case KeyEffect::NotTaken:
        return false;
    case KeyEffect::Nothing:
        break;
    case KeyEffect::Hold:
        heldBySpace_ = part;
        SendMessageW(part, BM_SETSTATE, TRUE, 0);
        break;
    case KeyEffect::Press:
        heldBySpace_ = nullptr;
        SendMessageW(part, BM_SETSTATE, FALSE, 0);
        pressPart(part);
        break;
    }
    return true;
}

void MainWindow::pressPart(HWND part)
{
    if (quit_ && part == quit_)
        DestroyWindow(window_); // at once, as the close box
    else if (lessonPanel_.made() && part == lessonPanel_.key())
        lessonPanel_.toggle(plot_);
    else if (const std::optional<Key> key = keyOf(part))
        press(static_cast<int>(*key), part);
}

LRESULT CALLBACK MainWindow::keyProcedure(HWND key, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Each key is named by the core's short name, as on the other faces.
    if (message == WM_GETOBJECT) {
        const int id = GetDlgCtrlID(key);
        const KeySpec *found = keySpecOf(id - firstKeyControl);
        MainWindow *self = of(GetParent(key));
        if (found || id == quitControl || id == panelKeyControl) {
            const std::string_view name = found ? found->accessibleName
                : id == quitControl             ? quitAccessibleName
                                                : panelKeyName(self && self->lessonPanel_.shown());
            const AccessibleTexts texts{wide(name), {}, ROLE_SYSTEM_PUSHBUTTON};
            if (LRESULT answer = answerAccessibleObject(key, wParam, lParam, [texts] { return texts; }))
                return answer;
        }
    }
    // Fingers on the keypad's keys as the core decides, and on the quit key;
    // the lesson panel's key takes them as a button does.
    if (MainWindow *self = of(GetParent(key)); self && key != self->lessonPanel_.key()
        && (key == self->quit_ ? self->takeQuitPointer(message, wParam, lParam)
                               : self->takePointer(key, message, wParam, lParam)))
        return 0;
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(key, keyProcedure, 0);
    return DefSubclassProc(key, message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::plotProcedure(HWND plot, UINT message, WPARAM wParam, LPARAM lParam)
{
    return partProcedure(plot, message, wParam, lParam, &MainWindow::paintPlot, &MainWindow::plotTexts);
}

LRESULT CALLBACK MainWindow::panelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    return partProcedure(panel, message, wParam, lParam, &MainWindow::paintPanel, &MainWindow::panelTexts);
}

LRESULT MainWindow::partProcedure(HWND part, UINT message, WPARAM wParam, LPARAM lParam,
                                  void (MainWindow::*paint)(HWND), AccessibleTexts (MainWindow::*texts)() const)
{
    MainWindow *self = of(GetParent(part));
    switch (message) {
    case WM_ERASEBKGND: // the part paints all of itself
        return 1;
    case WM_PAINT:
        (self->*paint)(part);
        return 0;
    case WM_GETOBJECT:
        if (LRESULT answer = answerAccessibleObject(part, wParam, lParam, [self, texts] { return (self->*texts)(); }))
            return answer;
        break;
    }
    return DefWindowProcW(part, message, wParam, lParam);
}

void MainWindow::watchInput(const MSG &message)
{
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        focusMarkShown_ = true;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_POINTERDOWN:
    case WM_TOUCH:
        focusMarkShown_ = false;
        break;
    default:
        return;
    }
    PostMessageW(window_, followFocusMessage, 0, 0);
}

PanelLayout MainWindow::panelLayoutNow() const
{
    RECT client{};
    GetClientRect(window_, &client);
    return fullScreenWithPanel(client.right, client.bottom).panel;
}

std::optional<Box> MainWindow::markedBox(HWND part) const
{
    if (!part)
        return std::nullopt;
    if (part == plot_)
        return plotBox;
    if (part == quit_)
        return quitKeyBox();
    if (lessonPanel_.made() && part == lessonPanel_.key())
        return panelLayoutNow().key;
    for (const KeySpec &k : keypad)
        if (part == keys_[static_cast<int>(k.key) - 1])
            return keyBox(k);
    return std::nullopt;
}

void MainWindow::repaintMark(HWND part)
{
    const std::optional<Box> box = markedBox(part);
    if (!box || !placement_)
        return;
    const RECT outer = rectOf(focusMark(*placement_, *box).outer);
    // The window clips its parts: only the green round the part is painted.
    InvalidateRect(window_, &outer, TRUE);
}

void MainWindow::followFocus()
{
    HWND now = focusMarkShown_ ? GetFocus() : nullptr;
    if (now == marked_)
        return;
    repaintMark(marked_);
    marked_ = now;
    repaintMark(marked_);
}

void MainWindow::paintWindow()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint); // the class's green erases
    const std::optional<Box> box = markedBox(marked_);
    if (dc && box && placement_) {
        // Without a brush (the system out of them) the mark is not drawn; nothing else changes.
        if (HBRUSH ink = CreateSolidBrush(colorOf(focusMarkColour))) {
            for (const Box &band : focusMark(*placement_, *box).bands()) {
                const RECT r = rectOf(band);
                FillRect(dc, &r, ink);
            }
            DeleteObject(ink);
        }
    }
    EndPaint(window_, &paint);
}

AccessibleTexts MainWindow::plotTexts() const
{
    return {wide(plotAccessibleName), wide(graphsDescription(lesson_.graphs())), ROLE_SYSTEM_GRAPHIC};
}

AccessibleTexts MainWindow::panelTexts() const
{
    return {wide(formulaPanelText(lesson_.entry().display)), {}, ROLE_SYSTEM_STATICTEXT};
}

void MainWindow::paintPlot(HWND plot)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(plot, &paint);
    // A bitmap that could not be made at the last change of scale is tried again.
    surface_.catchUp();
    const int side = surface_.mapping().deviceSide();
    // The graphs' numbers on it while the lesson panel shows them.
    if (!lessonPanel_.paintPlane(dc, surface_.picture(), surface_.mapping()))
        BitBlt(dc, 0, 0, side, side, surface_.picture(), 0, 0, SRCCOPY);
    // The axis names lie on the surface, unfilled.
    const Placement at = placement_.value_or(Placement{});
    const Box origin = at.place(plotBox);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorOf(black));
    HGDIOBJ previous = SelectObject(dc, fonts_.fixed(axisPointSize));
    for (const AxisLabel &axis : axisLabels) {
        RECT r = rectOf(relativeTo(at.place(axisBoxInWindow(axis)), origin));
        const std::wstring caption = wide(axis.caption);
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    SelectObject(dc, previous);
    lessonPanel_.paintAxisNumbers(dc, origin);
    EndPaint(plot, &paint);
}

void MainWindow::paintPanel(HWND panel)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(panel, &paint);
    const Placement at = placement_.value_or(Placement{});
    const Box origin = at.place(panelBox);
    HBRUSH orange = CreateSolidBrush(colorOf(panelBackground));
    RECT all{0, 0, origin.width, origin.height};
    FillRect(dc, &all, orange);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorOf(black));
    HGDIOBJ previous = GetCurrentObject(dc, OBJ_FONT);
    // The labels from the bottom of the stack up, each opaque over those below.
    const FormulaDisplay &display = lesson_.entry().display;
    for (auto name = labelStackTopFirst.rbegin(); name != labelStackTopFirst.rend(); ++name) {
        const auto label = std::find_if(displayLabels.begin(), displayLabels.end(),
                                        [&](const DisplayLabel &l) { return l.name == *name; });
        if (label == displayLabels.end() || !display[label->cell].visible)
            continue;
        RECT r = rectOf(relativeTo(at.place(label->box), origin));
        FillRect(dc, &r, orange);
        SelectObject(dc, fonts_.proportional(label->pointSize, label->bold));
        const std::wstring caption = wide(display[label->cell].caption);
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r,
                  (label->align == Align::Left ? DT_LEFT : DT_CENTER) | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, previous);
    DeleteObject(orange);
    EndPaint(panel, &paint);
}

} // namespace quarvelle::windows
