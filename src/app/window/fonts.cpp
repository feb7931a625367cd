#include "app/window/fonts.h"

#include "lesson/layout.h"

#include <QFontDatabase>
#include <QStringList>

namespace quarvelle {

namespace {

bool installed(const QString &family)
{
    // A plain look-up in the font database: hasFamily() would also ask
    // fontconfig to resolve an absent name as an alias, at a cost of
    // milliseconds apiece.
    return !QFontDatabase::styles(family).isEmpty();
}

// The first of the families that is installed, alone, else all of them.
// Naming the installed one alone spares the font matcher a search for each
// absent family, for every font of the window, which is most of the start-up time.
template <std::size_t N>
QStringList familiesToAskFor(const std::array<std::string_view, N> &names)
{
    QStringList families;
    for (std::string_view name : names) {
        const QString family = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        if (installed(family))
            return {family};
        families << family;
    }
    return families;
}

const QStringList &proportionalFamilies()
{
    static const QStringList families = familiesToAskFor(proportionalGothicFamilies);
    return families;
}

QFont gothicFont(const QStringList &families, int pixels, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    // The typefaces' own instructions fit the strokes to the pixel grid, crisp as
    // on Windows. The light default would run FreeType's auto-hinter instead,
    // which first studies a CJK typeface as a whole: its full character map and
    // dozens of sample glyphs, megabytes of font pages and time before the
    // first frame.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

QFont proportionalGothicFont(int pixels, bool bold) { return gothicFont(proportionalFamilies(), pixels, bold); }

QFont fixedGothicFont(int pixels)
{
    static const QStringList families = familiesToAskFor(fixedGothicFamilies);
    return gothicFont(families, pixels, false);
}

bool japaneseFontInstalled()
{
    return installed(proportionalFamilies().first()) || !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

} // namespace quarvelle
