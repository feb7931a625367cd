// The least Qt Widgets program with a window: what it touches outside itself
// is what any Qt program touches, the yardstick for the real one.
#include <QApplication>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QPushButton button(QStringLiteral("Quarvelle minimal"));
    button.setWindowTitle(QStringLiteral("Quarvelle minimal"));
    button.resize(200, 80);
    button.show();
    return QApplication::exec();
}
