#include "display_guard.h"
#include "fonts.h"
#include "form1.h"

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

    Form1 window;
    window.present();
    QApplication::setWindowIcon(window.windowIcon());
    if (!japaneseFaceInstalled())
        std::fprintf(stderr, "%s\n", missingJapaneseFontMessage);
    return QApplication::exec();
}
