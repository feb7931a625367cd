#pragma once

#include <QFont>
#include <QStringList>

namespace quarvelle {

// The layout's Gothic faces and their substitutes, as font families.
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
