#pragma once

#include <QFont>
#include <QStringList>

namespace quarvelle {

// The Gothic faces the layout was drawn for, then Japanese substitutes. A
// Japanese face first in the list also gives Japanese (not Chinese) glyph
// shapes for the shared kanji and kana, whatever the system locale.
QStringList proportionalGothicFamilies(); // for "MS UI Gothic"
QStringList fixedGothicFamilies();        // for "ＭＳ ゴシック"

// A font of the first installed of the families, at a size in pixels.
QFont gothicFont(const QStringList &families, int pixels, bool bold = false);

// True when some installed face can show Japanese text.
bool japaneseFaceInstalled();

// The line said on standard error when no Japanese face is installed.
inline constexpr const char *missingJapaneseFontMessage =
    "quarvelle: no Japanese font is installed, so the captions cannot be shown; "
    "install one, for example: apt-get install fonts-ipafont-gothic";

} // namespace quarvelle
