#pragma once

#include "entry/keys.h"

#include <array>
#include <string_view>

namespace quarvelle {

// The lesson panel's one key shows or hides, together, the graphs' numbers
// on the plane, the legend and the table of values (hidden, the plane is
// the default window's). Shown at start. Its caption says what it will do,
// and its name for screen readers says the same. As large as 「終了」; its four
// characters on one line in the axis names' type, as the keys' would not fit.
// Hiding and showing move and resize nothing: the panel keeps its room.
inline constexpr std::string_view panelHideCaption = "式を隠す";
inline constexpr std::string_view panelShowCaption = "式を表示";
inline constexpr bool panelShownAtStart = true;
inline constexpr double panelKeyPointSize = 12;

constexpr std::string_view panelKeyCaption(bool shown) { return shown ? panelHideCaption : panelShowCaption; }
constexpr std::string_view panelKeyName(bool shown) { return panelKeyCaption(shown); }

// The keys beside the window, past the keypad.
enum class BesideKey { LessonPanel, Quit, FullScreen };

// Tab reaches them after 「グラフ」, the last key of the keypad: in full
// screen the panel's key, then 「終了」 (which, where the panel stands, follows
// its key rather than 「グラフ」 itself); on the page the panel's key, then
// 「全画面」.
inline constexpr Key besideKeysFollow = Key::Graph;
inline constexpr std::array<BesideKey, 2> fullScreenTabOrder{BesideKey::LessonPanel, BesideKey::Quit};
inline constexpr std::array<BesideKey, 2> roomTabOrder{BesideKey::LessonPanel, BesideKey::FullScreen};

} // namespace quarvelle
