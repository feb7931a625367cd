/*
 * Runs a panel of two self-painted child windows, a legend and a table of values, with a button
 * that shows or hides them, and paints the graphs' and axes' numbers for the plot. The parts keep
 * no text of their own: painting and screen reader queries both work it out from lesson_ and
 * layout_, so legendChanged needs only to invalidate and notify. create comes first, as the other
 * public steps do nothing until made() holds. shown_ governs the parts, the key's caption and the
 * numbers together.
 */
#include "lesson_panel_face.h"

#include "curve_raster.h"
#include "lesson/axis_numbers.h"
#include "lesson/formula_runs.h"
#include "lesson/panel_heard.h"
#include "lesson/panel_key.h"
#include "lesson/panel_names.h"
#include "lesson/plane_numbers.h"
#include "lesson/table_of_values.h"
#include "wide.h"

#include <oleacc.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace quarvelle::windows {

namespace {

constexpr wchar_t partClass[] = L"QuarvelleLessonPart";
constexpr UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
// DT_NOPREFIX draws an ampersand as itself, and DT_NOCLIP lets a text wider than its box run over
// instead of being cut off.
constexpr UINT leftAligned = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;

COLORREF colorOf(Rgb c) { return RGB(c.red, c.green, c.blue); }

// The smallest box that holds both: left 10, width 20 and left 25, width 30 give left 10, width
// 45.
Box spanning(Box a, Box b)
{
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
}

void fill(HDC dc, const RECT &r, Rgb colour)
{
    // Without a brush (the system out of them) the box is left as it is.
    if (HBRUSH brush = CreateSolidBrush(colorOf(colour))) {
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
}

// The background mode is left to the caller, who sets it to TRANSPARENT beforehand. The font is
// deselected again but not deleted, since it is the caller's.
void text(HDC dc, std::string_view utf8, RECT r, HFONT font, Rgb colour, UINT format = centred)
{
    const std::wstring caption = wide(utf8);
    const HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, colorOf(colour));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &r, format);
    SelectObject(dc, previous);
}

// The graphs' numbers with their lines on what `dc` holds: the lines into
// `pixels` where the picture is a bitmap of this face's (antialiased as the
// curves), else with GDI's pen.
void drawNumbers(HDC dc, std::uint32_t *pixels, int side, const std::vector<PlaneNumber> &numbers, WindowFonts &fonts)
{
    // The lines go first and the numbers in a second pass, so that no line runs across a number
    // already written.
    for (const PlaneNumber &n : numbers) {
        if (!n.joined)
            continue;
        if (pixels) {
            const std::array<DevicePoint, 2> line{n.from, n.to};
            strokeAntialiased(pixels, side, line, n.lineWidth, n.colour);
        } else if (HPEN pen = CreatePen(PS_SOLID, std::max(1, static_cast<int>(std::lround(n.lineWidth))),
                                        colorOf(n.colour))) {
            const HGDIOBJ previous = SelectObject(dc, pen);
            MoveToEx(dc, static_cast<int>(n.from.x), static_cast<int>(n.from.y), nullptr);
            LineTo(dc, static_cast<int>(n.to.x), static_cast<int>(n.to.y));
            SelectObject(dc, previous);
            DeleteObject(pen);
        }
    }
    SetBkMode(dc, TRANSPARENT);
    for (const PlaneNumber &n : numbers) {
        const RECT r{n.box.left, n.box.top, n.box.left + n.box.width, n.box.top + n.box.height};
        fill(dc, r, planeNumberBackground);
        text(dc, n.mark, r, fonts.proportionalPixels(n.fontPixels, true), n.colour);
    }
}

} // namespace

void LessonPanelFace::create(HWND window, int keyControl, const Placement &placement, const PanelLayout &layout)
{
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    WNDCLASSEXW part{};
    part.cbSize = sizeof(part);
    part.lpfnWndProc = partProcedure;
    part.hInstance = instance;
    part.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    part.lpszClassName = partClass;
    RegisterClassExW(&part); // made before, by another window of the process, it stays
    // Set before the first window is made: legendBox and tableBox read layout_, and the lambda
    // below reads shown_ for the windows' visibility.
    shown_ = panelShownAtStart;
    placement_ = placement;
    layout_ = layout;
    // The last argument, this, reaches partProcedure in WM_NCCREATE. For a child window the menu
    // argument carries its control id.
    const auto create = [&](const wchar_t *windowClass, std::string_view caption, DWORD style, Box box, int id) {
        box = placement.place(box);
        return CreateWindowExW(0, windowClass, wide(caption).c_str(),
                               WS_CHILD | WS_CLIPSIBLINGS | (shown_ ? WS_VISIBLE : 0) | style, box.left, box.top,
                               box.width, box.height, window, reinterpret_cast<HMENU>(INT_PTR(id)), instance, this);
    };
    legend_ = create(partClass, legendAccessibleName, 0, legendBox(), 0);
    table_ = create(partClass, tableAccessibleName, 0, tableBox(), 0);
    // WS_VISIBLE is given outright because the key has to stay reachable while the parts are
    // hidden.
    key_ = create(L"BUTTON", panelKeyCaption(shown_), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, layout.key, keyControl);
    // Gives the key its font, which creation alone does not, so it has to follow once the windows
    // exist.
    place(placement, layout);
}

Box LessonPanelFace::legendBox() const { return spanning(layout_.legend, layout_.legendMore); }

Box LessonPanelFace::tableBox() const { return spanning(layout_.table, layout_.tableMore); }

// Turns a box of the layout into a rectangle in the client area of a part's window. Both boxes are
// placed before the subtraction, so the offset is in the units the window itself was positioned
// in: a box placed at 130 in a part placed at 100 starts at 30.
RECT LessonPanelFace::inPart(Box box, Box part) const
{
    const Box b = placement_.place(box), origin = placement_.place(part);
    return {b.left - origin.left, b.top - origin.top, b.left - origin.left + b.width, b.top - origin.top + b.height};
}

void LessonPanelFace::place(const Placement &placement, const PanelLayout &layout)
{
    if (!made())
        return;
    placement_ = placement;
    layout_ = layout;
    for (const auto &[part, box] :
         {std::pair{legend_, legendBox()}, std::pair{table_, tableBox()}, std::pair{key_, layout.key}}) {
        const Box b = placement.place(box);
        // FALSE means the move itself repaints nothing; the caller has to invalidate what must be
        // drawn again.
        MoveWindow(part, b.left, b.top, b.width, b.height, FALSE);
    }
    // The button keeps just the handle it was sent, so the font is set again with each placement
    // and not once in create.
    SendMessageW(key_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.proportional(panelKeyPointSize)), FALSE);
}

void LessonPanelFace::toggle(HWND plot)
{
    if (!made())
        return;
    shown_ = !shown_;
    SetWindowTextW(key_, wide(panelKeyCaption(shown_)).c_str());
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, key_, OBJID_CLIENT, CHILDID_SELF);
    // SW_SHOWNA shows the parts without activating them, so the keyboard focus stays where it is.
    for (HWND part : {legend_, table_})
        ShowWindow(part, shown_ ? SW_SHOWNA : SW_HIDE);
    // paintPlane adds its numbers only while the panel is shown, so the plot has to be painted
    // again after either change.
    InvalidateRect(plot, nullptr, FALSE);
}

void LessonPanelFace::legendChanged()
{
    if (!made())
        return;
    // The table is worked out from the legend too, so both parts are told, whether visible or not.
    for (HWND part : {legend_, table_}) {
        InvalidateRect(part, nullptr, FALSE);
        accessibleRowsChanged(part);
    }
}

LRESULT CALLBACK LessonPanelFace::partProcedure(HWND part, UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam points to the creation data in this message, so the pointer is stored now for later
    // ones. Messages that arrive sooner find none and get the default handling.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(part, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams));
    const auto *self = reinterpret_cast<const LessonPanelFace *>(GetWindowLongPtrW(part, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(part, message, wParam, lParam);
    // legend_ is assigned after CreateWindowExW returns, so this comparison tells the parts apart
    // only from then on.
    const bool legend = part == self->legend_;
    switch (message) {
    case WM_ERASEBKGND: // the part paints all of itself
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        if (HDC dc = BeginPaint(part, &paint)) {
            RECT all{};
            GetClientRect(part, &all);
            // Comes before the text, which is drawn with a transparent background and would
            // otherwise pile up on what was painted last time.
            fill(dc, all, windowBackground);
            SetBkMode(dc, TRANSPARENT);
            legend ? self->paintLegend(dc) : self->paintTable(dc);
        }
        EndPaint(part, &paint);
        return 0;
    }
    case WM_GETOBJECT:
        // The callback copies self and legend because it may run after this message is done. An
        // answer of 0 means the request was for something else, and it goes on to the default
        // procedure.
        if (LRESULT answer = answerAccessibleRows(part, wParam, lParam, [self, legend] {
                return legend ? self->legendRows() : self->tableRows();
            }))
            return answer;
        break;
    }
    return DefWindowProcW(part, message, wParam, lParam);
}

void LessonPanelFace::paintLegend(HDC dc) const
{
    const Legend &legend = lesson_.legend();
    const LatestShown shown = latestShown(static_cast<int>(legend.size()), layout_.legendRoom);
    const Box part = legendBox();
    for (int i = shown.first; i < static_cast<int>(legend.size()); ++i) {
        const LegendEntry &entry = legend[static_cast<std::size_t>(i)];
        const FormulaRuns runs = formulaRuns(entry.mark, entry.formula, layout_.legendLine(i - shown.first));
        for (const TextRun &run : runs.texts)
            text(dc, run.text, inPart(run.box, part), fonts_.proportional(run.pointSize), entry.colour);
        if (runs.hasBar)
            fill(dc, inPart(runs.bar, part), entry.colour);
    }
    if (shown.more > 0)
        text(dc, moreText(shown.more), inPart(layout_.legendMore, part), fonts_.proportional(tablePointSize), black,
             leftAligned);
}

void LessonPanelFace::paintTable(HDC dc) const
{
    const TableOfValues table = tableOfValues(lesson_.legend(), layout_.tableRoom);
    // Without graphs the header is left out as well and the part stays plain background.
    if (table.rows.empty())
        return;
    const Box part = tableBox();
    HFONT font = fonts_.proportional(tablePointSize);
    // Row -1 is the header and column -1 holds the marks, so values count from 0: cell (1, 2) is
    // the third value of the second graph.
    text(dc, table.header.corner, inPart(layout_.tableCell(-1, -1), part), font, black);
    for (std::size_t x = 0; x < table.header.xs.size(); ++x)
        text(dc, table.header.xs[x].text, inPart(layout_.tableCell(-1, static_cast<int>(x)), part), font, black);
    for (std::size_t g = 0; g < table.rows.size(); ++g) {
        const TableRow &row = table.rows[g];
        text(dc, row.mark, inPart(layout_.tableCell(static_cast<int>(g), -1), part), font, row.colour);
        for (std::size_t x = 0; x < row.ys.size(); ++x)
            text(dc, row.ys[x].text, inPart(layout_.tableCell(static_cast<int>(g), static_cast<int>(x)), part), font,
                 row.colour);
    }
    if (table.more > 0)
        text(dc, moreText(table.more), inPart(layout_.tableMore, part), font, black, leftAligned);
}

AccessibleRows LessonPanelFace::legendRows() const
{
    AccessibleRows rows{wide(legendAccessibleName), ROLE_SYSTEM_LIST, {}};
    const Legend &legend = lesson_.legend();
    const int shown =
        static_cast<int>(legend.size()) - latestShown(static_cast<int>(legend.size()), layout_.legendRoom).first;
    const Box part = legendBox();
    int i = 0;
    for (const HeardLine &line : heardLegend(legend, layout_.legendRoom)) {
        // The graphs' lines, then the one that counts those left out.
        const bool graph = i < shown;
        rows.rows.push_back({wide(line.name), wide(line.value), graph ? ROLE_SYSTEM_LISTITEM : ROLE_SYSTEM_STATICTEXT,
                             inPart(graph ? layout_.legendLine(i) : layout_.legendMore, part)});
        ++i;
    }
    return rows;
}

AccessibleRows LessonPanelFace::tableRows() const
{
    AccessibleRows rows{wide(tableAccessibleName), ROLE_SYSTEM_TABLE, {}};
    const int shown = static_cast<int>(tableOfValues(lesson_.legend(), layout_.tableRoom).rows.size());
    const Box part = tableBox();
    const int lastX = static_cast<int>(tableXs.size()) - 1;
    int i = 0;
    for (const HeardLine &line : heardTable(lesson_.legend(), layout_.tableRoom)) {
        const bool graph = i < shown;
        // A graph's box runs from its mark to its last value, so that a reader outlines the row as
        // a whole.
        const Box box = graph ? spanning(layout_.tableCell(i, -1), layout_.tableCell(i, lastX)) : layout_.tableMore;
        rows.rows.push_back(
            {wide(line.name), wide(line.value), graph ? ROLE_SYSTEM_ROW : ROLE_SYSTEM_STATICTEXT, inPart(box, part)});
        ++i;
    }
    return rows;
}

// Copies the plot's picture to dc with the graphs' numbers on top. False means dc was not touched
// and the caller still has to copy the picture.
bool LessonPanelFace::paintPlane(HDC dc, HDC picture, const DeviceMapping &mapping)
{
    if (!made() || !shown_ || lesson_.legend().empty())
        return false;
    const int side = mapping.deviceSide();
    const std::vector<PlaneNumber> numbers = planeNumbers(lesson_.legend(), mapping);
    // Drawn off the screen and copied at once, so that the numbers never flicker;
    // without memory for that, straight onto the screen.
    if (overlay_.makeRoom(side)) {
        // The overlay starts from a fresh copy each time, so the last paint's numbers are gone and
        // the picture itself stays free of them.
        BitBlt(overlay_.dc(), 0, 0, side, side, picture, 0, 0, SRCCOPY);
        // GDI may still hold the copy back, while drawNumbers writes lines straight into the
        // bitmap's memory; without the flush the copy could land on top of them.
        GdiFlush();
        drawNumbers(overlay_.dc(), overlay_.pixels(), side, numbers, fonts_);
        BitBlt(dc, 0, 0, side, side, overlay_.dc(), 0, 0, SRCCOPY);
    } else {
        BitBlt(dc, 0, 0, side, side, picture, 0, 0, SRCCOPY);
        // Null pixels make drawNumbers use GDI's pen, as there is no bitmap memory to write into.
        drawNumbers(dc, nullptr, side, numbers, fonts_);
    }
    return true;
}

// Unlike paintPlane, this does not depend on the legend: the axes keep their numbers while no
// graph is drawn.
void LessonPanelFace::paintAxisNumbers(HDC dc, Box origin) const
{
    if (!made() || !shown_)
        return;
    SetBkMode(dc, TRANSPARENT);
    for (const AxisNumber &n : axisNumbers()) {
        const Box b = placement_.place(surfaceBoxInWindow(n.box));
        // origin is the place in the window that dc's own corner stands for, in placed units, so
        // it is subtracted after placing.
        const RECT r{b.left - origin.left, b.top - origin.top, b.left - origin.left + b.width,
                     b.top - origin.top + b.height};
        text(dc, n.text, r, fonts_.fixed(axisNumberPointSize), black);
    }
}

} // namespace quarvelle::windows
