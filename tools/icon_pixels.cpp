// Writes the program's icon, drawn at the given sizes, as a C++ header of
// pixels, so that the program need not draw it at every start.
#include "app/window/icon_drawing.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_pixels OUT.h SIDE...\n");
        return 2;
    }
    std::vector<int> sides;
    for (int i = 2; i < argc; ++i) {
        const int side = std::atoi(argv[i]);
        // atoi gives 0 for text that is no number, so this range check refuses that too.
        if (side < 16 || side > 256) {
            std::fprintf(stderr, "icon_pixels: no side %s\n", argv[i]);
            return 2;
        }
        sides.push_back(side);
    }
    // The whole header is put together in memory and the file opened only at the end, so a refused
    // side leaves an earlier header untouched.
    std::string text = "// Made by icon_pixels from icon_drawing.cpp when the program is built.\n"
                       "#pragma once\n\n#include <cstdint>\n\nnamespace quarvelle {\n\n"
                       "struct IconPixels {\n    int side;\n    const std::uint32_t *pixels; // premultiplied ARGB, row by row\n};\n";
    for (int side : sides) {
        // The conversion fixes the layout to one 32-bit word per pixel, which lets each row be
        // read as QRgb below; opaque red comes out as 0xffff0000.
        const QImage image = quarvelle::iconImage(side).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        text += "\ninline constexpr std::uint32_t iconPixels" + std::to_string(side) + "[] = {";
        // Each word takes 12 characters and a terminator, which fits in 16.
        char word[16];
        for (int y = 0; y < side; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            text += "\n   ";
            for (int x = 0; x < side; ++x) {
                std::snprintf(word, sizeof word, " 0x%08x,", static_cast<unsigned>(row[x]));
                text += word;
            }
        }
        text += "\n};\n";
    }
    // The table names the arrays, so it must follow them; side 16 gives the entry {16,
    // iconPixels16}.
    text += "\ninline constexpr IconPixels iconPixels[] = {";
    for (int side : sides)
        text += "{" + std::to_string(side) + ", iconPixels" + std::to_string(side) + "}, ";
    text += "};\n\n} // namespace quarvelle\n";

    std::FILE *out = std::fopen(argv[1], "w");
    // Output is buffered, so a full disk may show only when fclose flushes; its result counts as
    // much as that of fwrite.
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
