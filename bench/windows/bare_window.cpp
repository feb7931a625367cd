/*
 * Builds a plain Win32 window and draws a parabola in it through an off-screen picture, as a cost
 * to measure against. open registers the window classes, makes the picture with its grid, then
 * adds the plot, the buttons and the panel. drawCurve draws into that picture, and the plot's
 * WM_PAINT copies it to the screen. The picture and the plot handle are shared by these functions,
 * so open has to run before drawCurve. Messages are pumped by the caller.
 */
#include "bare_window.h"

#include "entry/key_table.h"
#include "lesson/layout.h"

#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

namespace bare {

namespace {

// The window's layout, from the core: the bare window has the same parts.
constexpr int side = quarvelle::plotSide;
HDC picture = nullptr;
HWND plot = nullptr;

void drawGrid()
{
    RECT all{0, 0, side, side};
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 128));
    FillRect(picture, &all, yellow);
    DeleteObject(yellow);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int k = 0; k <= 20; ++k) {
        const int at = k * (side - 1) / 20, width = k == 10 ? 5 : (k == 5 || k == 15) ? 2 : 1;
        RECT across{at - width / 2, 0, at - width / 2 + width, side},
            down{0, at - width / 2, side, at - width / 2 + width};
        FillRect(picture, &across, black);
        FillRect(picture, &down, black);
    }
}

LRESULT CALLBACK plotProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        BitBlt(dc, 0, 0, side, side, picture, 0, 0, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    // The blit covers the whole surface, so erasing first would only be extra work.
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring wide(std::string_view text)
{
    // The first call only measures. The length is passed explicitly, so the view needs no
    // terminator and none is counted in the result.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
    return out;
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The quit message makes GetMessageW return 0, which ends the caller's loop.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HWND open(HINSTANCE instance)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW main{};
    main.lpfnWndProc = windowProcedure;
    main.hInstance = instance;
    main.hbrBackground = CreateSolidBrush(RGB(128, 255, 128));
    main.lpszClassName = L"Bare";
    WNDCLASSW child = main;
    child.lpfnWndProc = plotProcedure;
    child.hbrBackground = nullptr;
    child.lpszClassName = L"BarePlot";
    RegisterClassW(&main);
    RegisterClassW(&child);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame{0, 0, quarvelle::clientWidth, quarvelle::clientHeight};
    // Grows the client size to the outer size; left and top turn negative, hence the differences
    // below.
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowW(L"Bare", L"Bare", style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, with row 0 at the top.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    picture = CreateCompatibleDC(nullptr);
    SelectObject(picture, CreateDIBSection(picture, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    drawGrid();
    plot = CreateWindowW(L"BarePlot", L"", WS_CHILD | WS_VISIBLE, quarvelle::plotLeft, quarvelle::plotTop, side, side,
                         window, nullptr, instance, nullptr);
    // A negative height asks for character height, not cell height. The buttons keep using this
    // font, so it is not deleted here.
    HFONT font = CreateFontW(-27, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, L"MS UI Gothic");
    for (int i = 0; i < quarvelle::keyCount; ++i) {
        const quarvelle::KeySpec &entry = quarvelle::keypad[i];
        const quarvelle::Box box = quarvelle::keyBox(entry);
        HWND key = CreateWindowW(L"BUTTON", wide(entry.caption).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, box.left, box.top, box.width,
                                 box.height, window, reinterpret_cast<HMENU>(INT_PTR(i + 1)), instance, nullptr);
        SendMessageW(key, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    const quarvelle::Box panel = quarvelle::panelBox;
    CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, panel.left, panel.top, panel.width, panel.height, window,
                  nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
}

void drawCurve(HWND)
{
    std::vector<POINT> points;
    points.reserve(2002);
    // 2002 points give 2001 segments, x running from -10 to 10.01. Point 1000 is x = 0, y = 0, the
    // middle of the picture; points with y above 10 get negative rows and are clipped.
    for (int i = 0; i <= 2001; ++i) {
        const double x = -10 + i * 0.01, y = 2 * x * x;
        points.push_back(
            {static_cast<LONG>((x + 10) * (side - 1) / 20), static_cast<LONG>((10 - y) * (side - 1) / 20)});
    }
    const LOGBRUSH blue{BS_SOLID, RGB(0, 0, 255), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 5, &blue, 0, nullptr);
    HGDIOBJ previous = SelectObject(picture, pen);
    Polyline(picture, points.data(), static_cast<int>(points.size()));
    // A pen still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(picture, previous);
    DeleteObject(pen);
    InvalidateRect(plot, nullptr, FALSE);
    // Paints at once instead of waiting for the message loop; the flush then empties GDI's batch,
    // so a caller's timing includes the drawing.
    UpdateWindow(plot);
    GdiFlush();
}

} // namespace bare
