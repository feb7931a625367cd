#include "fonts.h"

#include "layout.h"

#include <QFontDatabase>

namespace quarvelle {

QStringList proportionalGothicFamilies()
{
    return {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("IPAexGothic"), QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")};
}

QStringList fixedGothicFamilies()
{
    return {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
            QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")};
}

QFont gothicFont(const QStringList &families, double points, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelsForPoints(points));
    font.setBold(bold);
    return font;
}

bool japaneseFaceInstalled()
{
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

} // namespace quarvelle
