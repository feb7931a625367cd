#include "fonts.h"

#include "lesson/layout.h"

#include <QFontDatabase>

#include <future>
#if defined(__unix__)
#include <dlfcn.h>
#endif

namespace quarvelle {

namespace {

std::future<void> fontConfigurationRead;

void waitForFontConfiguration()
{
    if (fontConfigurationRead.valid())
        fontConfigurationRead.get();
}

} // namespace

void startReadingFontConfiguration()
{
#if defined(__unix__)
    // The toolkit brings fontconfig along; asked for by name, the program
    // needs no link of its own, and goes without where there is none.
    // Reading it twice at once would be safe, though wasted: the toolkit
    // first needs it in the first font looked up, which waits.
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
        fontConfigurationRead = std::async(std::launch::async, [init] { init(); });
#endif
}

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
    waitForFontConfiguration();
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
