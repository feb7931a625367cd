#include "display_guard.h"
#include "fonts.h"
#include "form1.h"
#include "icon.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    using namespace quarvelle;
    if (!environmentNamesDisplay()) {
        std::fprintf(stderr, "%s\n", noDisplayMessage);
        return 1;
    }
    guardDisplayOpening();
    QApplication app(argc, argv);
    displayOpened();

    if (!japaneseFaceInstalled())
        std::fprintf(stderr, "%s\n", missingJapaneseFontMessage);

    QApplication::setWindowIcon(applicationIcon());
    Form1 window;
    window.show();
    return QApplication::exec();
}
