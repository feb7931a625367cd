// Writes the program's icon as a PNG of the given size, for installing.
#include "app/window/icon_drawing.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icon SIZE OUT.png\n");
        return 2;
    }
    const int side = std::atoi(argv[1]);
    if (side < 16 || side > 1024 || !quarvelle::iconImage(side).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
