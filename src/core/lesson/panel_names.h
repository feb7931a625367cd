#pragma once

#include <string_view>

namespace quarvelle {

// What screen readers call the lesson panel's two parts: the list of the
// graphs (each read with its number, formula and values) and the table of
// values (each row read with its graph's number and its values).
inline constexpr std::string_view legendAccessibleName = "グラフの一覧";
inline constexpr std::string_view tableAccessibleName = "値の表";

} // namespace quarvelle
