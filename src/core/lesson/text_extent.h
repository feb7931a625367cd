#pragma once

#include <string_view>

namespace quarvelle {

// How wide the core takes a short text to be at a type size, in pixels, to
// make its boxes before any face has measured it: every face centres the
// text in the box, so the estimate errs wide. ASCII (digits, Latin letters,
// "/") at 0.6 of the size, everything else (the minus sign, circled
// numbers, kana and kanji) at the full size, as Japanese faces draw them.
constexpr int textWidthFor(std::string_view utf8, int pixels)
{
    int tenths = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80)
            tenths += 6;
        else if ((byte & 0xC0) != 0x80) // the first byte of a longer character
            tenths += 10;
    }
    return (tenths * pixels + 9) / 10;
}

} // namespace quarvelle
