// Times a press of 「グラフ」 in the real window (command, drawing and repaint)
// side by side with bare GDI drawing the same 2001 segments into a picture of
// the same size and showing it, alternating, under whatever display runs it.
//
//   graph_press_bench [REPETITIONS]
//   graph_press_bench REPETITIONS full-screen
//
// In full screen, after the four graphs of a lesson, a press with the lesson
// panel shown (its numbers drawn on the plane) side by side with one with
// it hidden, which draws the plane as the window without the panel does.
#include "bare_window.h"
#include "lesson/key_script.h"
#include "main_window.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void settle()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const int repetitions = argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 200;
    const bool fullScreen = argc > 2 && std::wcscmp(argv[2], L"full-screen") == 0;
    HINSTANCE instance = GetModuleHandleW(nullptr);

    quarvelle::windows::MainWindow window({fullScreen, 1});
    if (!window.open(instance, SW_SHOW)) {
        std::fprintf(stderr, "graph_press_bench: no window\n");
        return 1;
    }
    HWND bareWindow = fullScreen ? nullptr : bare::open(instance);
    settle();
    // What a click's release sends the window; the button's own pushed and
    // released pictures are the system's, as on the bare window, and left out.
    const auto press = [&](quarvelle::Key key) {
        HWND button = window.key(key);
        SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        RedrawWindow(window.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
    };
    using quarvelle::Key;
    const auto lesson = quarvelle::parseKeyScript(fullScreen ? "y2xg y2/1xg y3xg y-xg y2x" : "y2x");
    for (Key key : lesson.value_or(std::vector<Key>{}))
        press(key);
    HWND panelKey = window.lessonPanelKey();
    if (fullScreen && !panelKey) {
        std::fprintf(stderr, "graph_press_bench: no lesson panel\n");
        return 1;
    }
    // The panel shown, then hidden, or hidden, then shown.
    const auto togglePanel = [&] {
        SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(panelKey), BN_CLICKED),
                     reinterpret_cast<LPARAM>(panelKey));
        settle();
    };

    LARGE_INTEGER frequency, a, b;
    QueryPerformanceFrequency(&frequency);
    const auto ms = [&] { return (b.QuadPart - a.QuadPart) * 1000.0 / frequency.QuadPart; };
    std::vector<double> program, reference;
    for (int i = 0; i < repetitions; ++i) {
        QueryPerformanceCounter(&a);
        press(Key::Graph);
        QueryPerformanceCounter(&b);
        program.push_back(ms());
        if (fullScreen) {
            togglePanel();
            QueryPerformanceCounter(&a);
            press(Key::Graph);
            QueryPerformanceCounter(&b);
            togglePanel();
        } else {
            QueryPerformanceCounter(&a);
            bare::drawCurve(bareWindow);
            QueryPerformanceCounter(&b);
        }
        reference.push_back(ms());
        settle();
    }
    const double p = median(program), r = median(reference);
    std::printf(fullScreen
                    ? "a press of グラフ in full screen after four graphs, %d times each, alternating: panel shown "
                      "%.3f ms [%.3f – %.3f], hidden %.3f ms [%.3f – %.3f], ratio %.3f\n"
                    : "a press of グラフ, %d times each, alternating: program %.3f ms [%.3f – %.3f], bare GDI "
                      "%.3f ms [%.3f – %.3f], ratio %.3f\n",
                repetitions, p, *std::min_element(program.begin(), program.end()),
                *std::max_element(program.begin(), program.end()), r,
                *std::min_element(reference.begin(), reference.end()),
                *std::max_element(reference.begin(), reference.end()), p / r);
    if (bareWindow)
        DestroyWindow(bareWindow);
    DestroyWindow(window.handle());
    return 0;
}
