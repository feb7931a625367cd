#pragma once

#include "entry/formula_display.h"
#include "entry/key_table.h"
#include "plot/surface.h"

#include <array>
#include <string_view>

namespace quarvelle {

// The window's fixed layout, in device-independent pixels (96 per inch).
inline constexpr int clientWidth = 735;
inline constexpr int clientHeight = 485;
inline constexpr int plotLeft = 8, plotTop = 8, plotSide = 468;

inline constexpr std::string_view windowTitle = "「Quarvelle」　（Tolmeric）";

// The window's light green and the formula panel's orange.
inline constexpr Rgb windowBackground{128, 255, 128};
inline constexpr Rgb panelBackground{255, 128, 0};

// What a screen reader calls the drawing surface.
inline constexpr std::string_view plotAccessibleName = "座標平面";

// The Gothic font families the layout was drawn for, then Japanese
// substitutes (the Hiragino families are Apple's; the last ones are those a
// Windows without the Japanese supplemental fonts still has). A Japanese
// family first in the list also gives Japanese, not Chinese, glyph shapes for
// the shared kanji and kana.
inline constexpr std::array<std::string_view, 11> proportionalGothicFamilies{"MS UI Gothic",
                                                                             "Hiragino Sans",
                                                                             "Hiragino Kaku Gothic ProN",
                                                                             "IPAPGothic",
                                                                             "Noto Sans CJK JP",
                                                                             "IPAexGothic",
                                                                             "VL PGothic",
                                                                             "TakaoPGothic",
                                                                             "Yu Gothic UI",
                                                                             "Meiryo UI",
                                                                             "Meiryo"};
inline constexpr std::array<std::string_view, 11> fixedGothicFamilies{
    "ＭＳ ゴシック",         "MS Gothic",        "Osaka-Mono", "IPAGothic",
    "Noto Sans Mono CJK JP", "Noto Sans CJK JP", "VL Gothic",  "TakaoGothic",
    "BIZ UDGothic",          "Yu Gothic",        "Meiryo"};

struct Box {
    int left, top, width, height;

    bool operator==(const Box &) const = default;
};

// Whether two boxes share a pixel (touching edges do not).
constexpr bool overlaps(Box a, Box b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
        && b.top < a.top + a.height;
}

// A key's place in the window.
constexpr Box keyBox(const KeySpec &key)
{
    return {keyColumnLeft[key.column], keyRowTop[key.row], keyWidth, keyHeight};
}

enum class Align { Left, Centre };

// A label of the formula display bound to its cell.
struct DisplayLabel {
    std::string_view name;
    Cell cell;
    Box box;
    Align align;
    double pointSize;
    bool bold;
};

inline constexpr std::array<DisplayLabel, cellCount> displayLabels{{
    {"Label1", Cell::YEquals, {512, 64, 89, 49}, Align::Left, 36, false},
    {"Label2", Cell::Minus, {600, 64, 33, 49}, Align::Centre, 36, false},
    {"Label3", Cell::Coefficient, {632, 64, 41, 49}, Align::Centre, 36, false},
    {"Label5", Cell::Numerator, {632, 32, 41, 49}, Align::Centre, 36, false},
    {"Label4", Cell::Denominator, {632, 96, 41, 49}, Align::Centre, 36, false},
    {"Label6", Cell::X, {672, 57, 41, 49}, Align::Centre, 36, false},
    {"Label12", Cell::Exponent, {704, 48, 17, 25}, Align::Centre, 20.25, true},
}};

// The orange panel behind the formula.
inline constexpr std::string_view panelName = "Label7";
inline constexpr Box panelBox{496, 8, 233, 145};
inline constexpr double panelPointSize = 36;

// Axis names on the drawing surface, relative to it.
struct AxisLabel {
    std::string_view name;
    std::string_view caption;
    Box box;
};
inline constexpr std::array<AxisLabel, 3> axisLabels{{
    {"Label9", "ｙ", {212, 2, 17, 19}},
    {"Label8", "χ", {448, 240, 17, 17}},
    {"Label10", "Ｏ", {215, 236, 16, 19}},
}};
inline constexpr double axisPointSize = 12;

// The drawing surface's box in the window.
inline constexpr Box plotBox{plotLeft, plotTop, plotSide, plotSide};

// A box on the drawing surface (relative to it) as a box of the window:
// placed as the window's other boxes are, its edges are rounded with the
// surface's.
constexpr Box surfaceBoxInWindow(Box onSurface)
{
    return {plotLeft + onSurface.left, plotTop + onSurface.top, onSurface.width, onSurface.height};
}

// An axis name's box in the window.
constexpr Box axisBoxInWindow(const AxisLabel &axis) { return surfaceBoxInWindow(axis.box); }

// The diagnostic status line (the entry's statusLine): rewritten after
// every key, never seen nor heard. Its box lies below the client area; in a
// window of any shape it stands at statusLineBox (placement.h). A face makes
// it where the window's parts are read back as they are kept (the desktop's
// widgets, the page's elements), kept out of what screen readers are given;
// the Windows face, whose child windows screen readers walk one by one
// hidden or not, leaves it in the entry.
inline constexpr std::string_view statusName = "Label11";
inline constexpr Box statusBox{8, 488, 721, 33};

// Labels from the top of the stack down.
inline constexpr std::array<std::string_view, 9> labelStackTopFirst{"Label12", "Label11", "Label4", "Label6", "Label5",
                                                                    "Label3",  "Label2",  "Label1", "Label7"};

// Point sizes are meant at 96 dots per inch, whatever the screen reports.
constexpr int pixelsForPoints(double points) { return static_cast<int>(points * 96 / 72 + 0.5); }

} // namespace quarvelle
