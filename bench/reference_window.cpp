// The yardstick: a bare Qt 6 Widgets window of the same size with the same
// number and kinds of widgets (15 buttons, 12 labels, a widget showing a
// 468 × 468 image) and nothing else.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

class ImageView : public QWidget {
public:
    explicit ImageView(QWidget *parent) : QWidget(parent), image(468, 468, QImage::Format_RGB32)
    {
        setGeometry(8, 8, 468, 468);
        image.fill(QColor(255, 255, 128));
        QPainter p(&image);
        p.fillRect(232, 0, 5, 468, Qt::black); // the probe looks for black at the centre
        p.fillRect(0, 232, 468, 5, Qt::black);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, image); }

private:
    QImage image;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Reference window"));
    window.setFixedSize(735, 485);
    new ImageView(&window);
    for (int i = 0; i < 15; ++i)
        (new QPushButton(QString::number(i + 1), &window))->setGeometry(496 + 80 * (i % 3), 160 + 64 * (i / 3), 73, 57);
    for (int i = 0; i < 12; ++i)
        (new QLabel(QStringLiteral("Label%1").arg(i + 1), &window))->setGeometry(496 + 20 * (i % 4), 8 + 40 * (i / 4), 60, 30);
    window.show();
    return QApplication::exec();
}
