#include "fonts.h"

#include "lesson/layout.h"
#include "wide.h"

#include <string>

namespace quarvelle::windows {

namespace {

int CALLBACK noteFound(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

bool installed(const std::wstring &family)
{
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    family.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// Empty when none is installed: the font mapper then picks a typeface by the
// Japanese character set alone.
template <std::size_t N>
std::wstring firstInstalled(const std::array<std::string_view, N> &families)
{
    for (std::string_view family : families)
        if (std::wstring name = wide(family); installed(name))
            return name;
    return {};
}

HFONT gothicFont(const std::wstring &family, int pixels, bool bold)
{
    // A negative height is the em, as type sizes are meant on every face.
    return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FF_MODERN, family.c_str());
}

} // namespace

HFONT proportionalGothicFont(int pixels, bool bold)
{
    static const std::wstring family = firstInstalled(proportionalGothicFamilies);
    return gothicFont(family, pixels, bold);
}

HFONT fixedGothicFont(int pixels)
{
    static const std::wstring family = firstInstalled(fixedGothicFamilies);
    return gothicFont(family, pixels, false);
}

} // namespace quarvelle::windows
