// The yardstick: a bare Qt 6 Widgets window of the same size with the same
// number and kinds of widgets (a button for each key, 12 labels, a widget
// showing an image as large as the surface) and nothing else. Its sizes and
// places are the core's layout.
#include "entry/key_table.h"
#include "lesson/layout.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

class ImageView : public QWidget {
public:
    explicit ImageView(QWidget *parent)
        : QWidget(parent)
        , image(side, side, QImage::Format_RGB32)
    {
        setGeometry(quarvelle::plotLeft, quarvelle::plotTop, side, side);
        const quarvelle::Rgb ground = quarvelle::surfaceBackground;
        image.fill(QColor(ground.red, ground.green, ground.blue));
        QPainter p(&image);
        p.fillRect(side / 2 - 2, 0, 5, side, Qt::black); // the probe looks for black at the centre
        p.fillRect(0, side / 2 - 2, side, 5, Qt::black);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, image); }

private:
    static constexpr int side = quarvelle::plotSide;
    QImage image;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Reference window"));
    window.setFixedSize(quarvelle::clientWidth, quarvelle::clientHeight);
    new ImageView(&window);
    for (const quarvelle::KeySpec &key : quarvelle::keypad) {
        const quarvelle::Box b = quarvelle::keyBox(key);
        (new QPushButton(QString::number(static_cast<int>(key.key)), &window))
            ->setGeometry(b.left, b.top, b.width, b.height);
    }
    const quarvelle::Box panel = quarvelle::panelBox;
    for (int i = 0; i < 12; ++i)
        (new QLabel(QStringLiteral("Label%1").arg(i + 1), &window))
            ->setGeometry(panel.left + 20 * (i % 4), panel.top + 40 * (i / 4), 60, 30);
    window.show();
    return QApplication::exec();
}
