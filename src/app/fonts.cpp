#include "fonts.h"

#include "lesson/layout.h"

#include <QFontDatabase>

namespace quarvelle {

namespace {

template <std::size_t N>
QStringList familiesOf(const std::array<std::string_view, N> &faces)
{
    QStringList families;
    for (std::string_view face : faces)
        families << QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
    return families;
}

} // namespace

QStringList proportionalGothicFamilies() { return familiesOf(proportionalGothicFaces); }

QStringList fixedGothicFamilies() { return familiesOf(fixedGothicFaces); }

namespace {

// The first of the families that is installed, or none. Naming that one
// alone spares the font matcher a search for each absent face, for every
// font of the window, which is most of the start-up time.
QString firstInstalled(const QStringList &families)
{
    // A plain look-up in the installed families: hasFamily() would also ask
    // fontconfig to resolve each absent name as an alias, at a cost of
    // milliseconds apiece.
    static const QStringList installed = QFontDatabase::families();
    for (const QString &family : families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    return {};
}

} // namespace

QFont gothicFont(const QStringList &families, int pixels, bool bold)
{
    const QString installed = firstInstalled(families);
    QFont font;
    if (installed.isEmpty())
        font.setFamilies(families);
    else
        font.setFamily(installed);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    // The faces' own instructions fit the strokes to the pixel grid, crisp as
    // on Windows. The light default would run FreeType's auto-hinter instead,
    // which first studies a CJK face as a whole: its full character map and
    // dozens of sample glyphs, megabytes of font pages and time before the
    // first frame.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

bool japaneseFaceInstalled()
{
    return !firstInstalled(proportionalGothicFamilies()).isEmpty()
        || !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

} // namespace quarvelle
