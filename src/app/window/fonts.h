#pragma once

#include <QFont>

namespace quarvelle {

// The layout's Gothic families as fonts of a size in pixels: the first of
// the families and their substitutes that is installed, else all of them for the
// font matcher to choose from.
QFont proportionalGothicFont(int pixels, bool bold = false); // for "MS UI Gothic"
QFont fixedGothicFont(int pixels);                           // for "ＭＳ ゴシック"

// True when some installed font can show Japanese text.
bool japaneseFontInstalled();

// The line said on standard error when no Japanese font is installed.
inline constexpr const char *missingJapaneseFontMessage =
    "quarvelle: no Japanese font is installed, so the captions cannot be shown; "
    "install one, for example: apt-get install fonts-ipafont-gothic";

} // namespace quarvelle
