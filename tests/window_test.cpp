/*
 * Checks the real window from the outside: its frame and icon, the place and look of each part,
 * the focus order, and what mouse and keyboard do to the formula and the plot. Each test gets a
 * new Form1, found apart by object name, and most call present() themselves because one test needs
 * the window still hidden. Results are read in three ways: from the properties of labels and keys,
 * from the surface the plot is drawn on, and from a grab of the whole window. The text of Label11
 * serves as the readout of the lesson's state.
 */
#include "app/window/form1.h"
#include "app/window/plot_view.h"
#include "support/pixels.h"
#include "support/tab_stops.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

// Families a caption's font may resolve to. A machine that runs the tests needs one of them, or
// the rows of controls() with a type size fail.
const QStringList japaneseFamilies{"MS UI Gothic", "ＭＳ ゴシック",    "IPAPGothic",
                                   "IPAGothic",    "Noto Sans CJK JP", "Noto Sans Mono CJK JP"};

// Labels and buttons share no base class with a text. Any other widget gives an empty string,
// which is what the row for Picture1 expects.
QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QPushButton *>(w))
        return button->text();
    return {};
}

} // namespace

// init() only builds the window and does not show it, so a test can look at it before present() or
// replace it with one built under other conditions.
class WindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> form;

    // Null when no child has the name; controls() checks for that before it uses the result.
    QWidget *control(const QString &name) { return form->findChild<QWidget *>(name); }
    QLabel *label(const char *name) { return form->findChild<QLabel *>(QLatin1String(name)); }
    QPushButton *button(int n) { return form->findChild<QPushButton *>(QStringLiteral("Command%1").arg(n)); }

private slots:
    void init() { form = std::make_unique<Form1>(); }
    void cleanup() { form.reset(); }

    void windowIsFixedAndTitled()
    {
        form->present();
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), QStringLiteral("「Quarvelle」　（Tolmeric）"));
        // An equal minimum and maximum are what keep the window from being resized.
        QCOMPARE(form->minimumSize(), QSize(735, 485));
        QCOMPARE(form->maximumSize(), QSize(735, 485));
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!form->windowIcon().isNull());
        QVERIFY(form->windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    void iconIsTheSvgItWasRenderedFrom()
    {
        // The pixels are compiled in when the program is built: a wrong
        // format, byte order, lost transparency or stale rendering shows here.
        form->present();
        const QIcon icon = form->windowIcon();
        for (int side : {32, 64}) {
            QVERIFY2(icon.availableSizes().contains(QSize(side, side)), qPrintable(QString::number(side)));
            // A pixmap may keep its pixels premultiplied, where a faint edge
            // pixel read back unpremultiplied is off by one: both are
            // compared premultiplied, as such a pixmap holds them.
            const QImage held = icon.pixmap(QSize(side, side), 1.0).toImage();
            // A file that cannot be read gives a null image, which fails on its size below before
            // any pixel is compared.
            const QImage rendered = QImage(QStringLiteral(QUARVELLE_ICON_PNGS "/icon-%1.png").arg(side));
            QCOMPARE(rendered.size(), QSize(side, side));
            QCOMPARE(held.size(), QSize(side, side));
            QVERIFY2(held.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         == rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     qPrintable(QStringLiteral("the %1 px icon differs from its rendering").arg(side)));
            // Back to plain alpha, so that the colours read below are not scaled by it.
            const QImage shown = held.convertToFormat(QImage::Format_ARGB32);
            // Rounded corners: see-through in the corner, opaque in the middle, blue on the curve.
            QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(shown.pixel(side / 2, side / 4)), 255);
            // Multiplied before dividing, as 20 / 32 is 0 in integers: row 20 of 32 and row 40 of
            // 64.
            const QColor vertex = shown.pixelColor(side / 2, side * 20 / 32); // the curve's lowest point
            QVERIFY2(vertex.blue() > 200 && vertex.red() < 100, qPrintable(vertex.name()));
        }
    }

    void keysShareOnePalette()
    {
        // The style caches a key's face once per palette: with one palette
        // for all keys, each state is drawn once for all fifteen and the cache
        // stays small over a lesson.
        form->present();
        // Palettes made separately have different cache keys even when their colours are equal;
        // only copies of one palette share a key. A single entry therefore means that the keys
        // hold one palette, not fifteen that look alike.
        QSet<qint64> palettes;
        for (int n = 1; n <= 15; ++n)
            palettes.insert(button(n)->palette().cacheKey());
        QCOMPARE(palettes.size(), 1);
    }

    void labelsWriteBlackUnderADarkScheme()
    {
        const QPalette original = QApplication::palette();
        QPalette dark = original;
        dark.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(dark);
        // A failing check returns from the function at once; the guard puts the palette back on
        // that way out too, so later tests do not run under the dark one.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
        // The window from init() was built under the original palette, so another is built now
        // that the dark one is set.
        form = std::make_unique<Form1>();
        form->present();
        const QList<QLabel *> labels = form->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 12);
        for (QLabel *l : labels)
            QVERIFY2(l->palette().color(QPalette::WindowText) == Qt::black, qPrintable(l->objectName()));
    }

    // The oracle of the window's look: every part's box, caption and type
    // size written out here by hand, independently of the core's layout, so
    // that a change of the layout shows as a failure here, on purpose. It is
    // the one place in the tests that holds these numbers (the check
    // facts_not_copied allows this file alone); every other test asks the core.
    void controls_data()
    {
        // The columns are filled by position: each row below must give its values in this order
        // and with these types.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("pixelSize"); // 0: the default font
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("align"); // 0 left, 1 centred, -1 not a label

        struct Key {
            int n;
            const char *caption;
            int col, row;
            int px;
        };
        // The keys as the keypad shows them, a row a line.
        // clang-format off
        const Key keys[] = {
            {11, "－", 0, 0, 24}, {12, "分の", 1, 0, 24}, {13, "消す", 2, 0, 24},
            {7, "７", 0, 1, 27},  {8, "８", 1, 1, 27},    {9, "９", 2, 1, 27},
            {4, "４", 0, 2, 27},  {5, "５", 1, 2, 27},    {6, "６", 2, 2, 27},
            {1, "１", 0, 3, 27},  {2, "２", 1, 3, 27},    {3, "３", 2, 3, 27},
            {10, "ｙ=", 0, 4, 27}, {14, "χ2", 1, 4, 24}, {15, "グラフ", 2, 4, 24},
        };
        // clang-format on
        const int left[] = {496, 576, 656}, top[] = {160, 224, 288, 352, 416};
        // Columns are 80 apart and rows 64, which leaves a gap of 7 round keys of 73 by 57.
        // Command14 in column 1, row 4 comes to 576, 416.
        for (const Key &k : keys)
            QTest::addRow("Command%d", k.n)
                << QStringLiteral("Command%1").arg(k.n) << QRect(left[k.col], top[k.row], 73, 57)
                << QString::fromUtf8(k.caption) << k.px << true << -1;

        struct Label {
            const char *name;
            QRect rect;
            const char *caption;
            int px;
            bool shown;
            int align;
        };
        // Boxes are relative to the parent widget, so those of labels on Picture1 count from the
        // corner of the surface. The captions are those at start-up, also for the labels still
        // hidden.
        const Label labels[] = {
            {"Label7", {496, 8, 233, 145}, "", 48, true, 0},
            {"Label1", {512, 64, 89, 49}, " ｙ = ", 48, false, 0},
            {"Label2", {600, 64, 33, 49}, "-", 48, false, 1},
            {"Label3", {632, 64, 41, 49}, "", 48, false, 1},
            {"Label5", {632, 32, 41, 49}, "－", 48, false, 1},
            {"Label4", {632, 96, 41, 49}, "－", 48, false, 1},
            {"Label6", {672, 57, 41, 49}, "χ", 48, false, 1},
            {"Label12", {704, 48, 17, 25}, "2", 27, false, 1},
            {"Label9", {212, 2, 17, 19}, "ｙ", 16, true, 0},
            {"Label8", {448, 240, 17, 17}, "χ", 16, true, 0},
            {"Label10", {215, 236, 16, 19}, "Ｏ", 16, true, 0},
            {"Label11", {8, 488, 721, 33}, "step:0  flag:0  bunshi:1  bunbo:1", 0, true, 0},
        };
        for (const Label &l : labels)
            QTest::newRow(l.name) << QString::fromLatin1(l.name) << l.rect << QString::fromUtf8(l.caption) << l.px
                                  << l.shown << l.align;
        QTest::newRow("Picture1") << "Picture1" << QRect(8, 8, 468, 468) << QString() << 0 << true << -1;
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(int, pixelSize);
        QFETCH(bool, shown);
        QFETCH(int, align);

        form->present(); // as the program starts it
        QWidget *w = control(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->geometry(), geometry);
        QCOMPARE(textOf(w), caption);
        // Asks whether the part itself is hidden, not whether it can be seen: Label11 counts as
        // shown although it lies below the window's edge.
        QCOMPARE(w->isVisibleTo(form.get()), shown);
        // Rows with size 0 make no claim about the font. An empty caption still has its typeface
        // checked, but no glyphs.
        if (pixelSize) {
            QCOMPARE(w->font().pixelSize(), pixelSize);
            // Resolved to a Japanese typeface that has every glyph of the caption.
            QVERIFY2(japaneseFamilies.contains(QFontInfo(w->font()).family()),
                     qPrintable(QFontInfo(w->font()).family()));
            const QFontMetrics metrics(w->font());
            for (QChar c : caption)
                QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for U+%1").arg(c.unicode(), 4, 16)));
        }
        if (auto *l = qobject_cast<QLabel *>(w)) {
            QCOMPARE(bool(l->alignment() & Qt::AlignHCenter), align == 1);
            const bool onSurface = l->parentWidget()->objectName() == QLatin1String("Picture1");
            // A label that does not fill its background lets what is beneath it show through.
            const bool panel = l->autoFillBackground();
            if (onSurface)
                QVERIFY2(!panel, "axis labels are transparent");
            else if (name != QLatin1String("Label11"))
                QCOMPARE(l->palette().color(QPalette::Window), QColor(255, 128, 0));
        }
    }

    // The table of controls() has no column for weight, so the one bold label is checked here.
    void exponentIsBold()
    {
        form->present();
        QVERIFY(label("Label12")->font().bold());
    }

    // The label starts at 488 and the window ends at 485, so the status is kept up to date without
    // being on the screen.
    void statusLineLiesBelowTheClientArea() { QVERIFY(!form->rect().intersects(label("Label11")->geometry())); }

    // The order matters because the boxes overlap. Label7 covers the whole panel and has to lie
    // beneath the rest, and Label12, from 704, runs over the right end of Label6, which reaches
    // 712.
    void labelsStackInOrder()
    {
        const QStringList topFirst{"Label12", "Label11", "Label4", "Label6", "Label5",
                                   "Label3",  "Label2",  "Label1", "Label7"};
        QStringList stacked; // children() runs from the bottom of the stack to the top
        for (QObject *child : form->children())
            if (topFirst.contains(child->objectName()))
                stacked.prepend(child->objectName());
        QCOMPARE(stacked, topFirst);
    }

    void focusOrder()
    {
        // The plot comes first and then the keys by number, which is not their order on the
        // keypad, where 11, 12 and 13 form the top row.
        QStringList expected{"Picture1"};
        for (int n = 1; n <= 15; ++n)
            expected << QStringLiteral("Command%1").arg(n);
        QCOMPARE(tabStops(control("Picture1"), 16), expected);
    }

    void gridIsDrawnBeforeTheWindowShows()
    {
        // No present() here: the picture must already be there once the window is built.
        QVERIFY(!form->isVisible());
        const RasterSurface &surface = form->findChild<PlotView *>()->surface();
        QCOMPARE(pixelAtPlane(surface, 0, 0), black);
        QCOMPARE(pixelAtPlane(surface, 0.5, 0.5), surfaceBackground);
    }

    void clickingTheKeysKeysAndPlotsTheFormula()
    {
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Keys in y = -(3/4)x², the denominator first. Command15 is left for later, so that the
        // formula can be checked before anything is plotted.
        for (int n : {10, 11, 4, 12, 3, 14})
            QTest::mouseClick(button(n), Qt::LeftButton);
        QCOMPARE(label("Label11")->text(), QStringLiteral("step:6  flag:1  bunshi:3  bunbo:4"));
        for (const char *shown : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label12"})
            QVERIFY2(label(shown)->isVisible(), shown);
        // For a fraction Label3 holds the bar, with the denominator in Label4 below it and the
        // numerator in Label5 above.
        QCOMPARE(label("Label3")->text(), QStringLiteral("－"));
        QCOMPARE(label("Label4")->text(), QStringLiteral("4"));
        QCOMPARE(label("Label5")->text(), QStringLiteral("3"));

        // A reference, so it also shows what is drawn or cleared after this line.
        const RasterSurface &surface = form->findChild<PlotView *>()->surface();
        QTest::mouseClick(button(15), Qt::LeftButton);
        // On the curve: at x = 2.5, 0.75 × 6.25 is 4.6875, below the axis for the minus sign.
        QCOMPARE(pixelAtPlane(surface, 2.5, -4.6875), red);

        // The screen shows the surface as drawn.
        const QImage shot = form->grab().toImage();
        const QPoint at = form->findChild<PlotView *>()->mapTo(form.get(), QPoint(0, 0));
        const DeviceMapping &m = surface.mapping();
        const double r = m.devicePixelRatio();
        // The same point in the window. The mapping counts from the top left corner with the
        // origin at 10, 10, so x is 10 + 2.5 and y is 10 + 4.6875. The view's own corner is in
        // layout pixels and has to be multiplied by the ratio first.
        QCOMPARE(QColor(shot.pixel(int(at.x() * r + m.toDevice(12.5f)), int(at.y() * r + m.toDevice(14.6875f)))),
                 QColor(255, 0, 0));

        QTest::mouseClick(button(13), Qt::LeftButton);
        // The word clear follows the last number directly, without a space.
        QCOMPARE(label("Label11")->text(), QStringLiteral("step:0  flag:0  bunshi:1  bunbo:1clear"));
        QCOMPARE(pixelAtPlane(surface, 2.5, -4.6875), surfaceBackground);
        QVERIFY(!label("Label1")->isVisible());
    }

    // At any display scale the layout keeps its places and the surface is
    // shown 1:1 in device pixels, never scaled up from a smaller image.
    void drawnAtDeviceResolution()
    {
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const double ratio = form->devicePixelRatioF();
        // With the variable set, the run must really have got that scale, or the checks below
        // would pass at another one unnoticed.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        // The size in layout pixels stays the same at each scale; only the number of device pixels
        // grows.
        QCOMPARE(form->size(), QSize(735, 485));

        QTest::mouseClick(button(10), Qt::LeftButton);
        QTest::mouseClick(button(14), Qt::LeftButton);
        QTest::mouseClick(button(15), Qt::LeftButton);
        const QImage surface = form->findChild<PlotView *>()->surface().image();
        // At a ratio of 1.25 this is 585 pixels, not 468 stretched.
        QCOMPARE(surface.width(), int(std::lround(468 * ratio)));

        const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.width(), int(std::lround(735 * ratio)));
        // The plot lies 8 from the left and 8 from the top, so one offset serves both directions.
        const int offset = int(std::lround(8 * ratio));
        QRegion axisNames; // drawn above the surface
        for (QLabel *name : form->findChild<PlotView *>()->findChildren<QLabel *>()) {
            const QRect g = name->geometry();
            // Grown by a pixel on each side to absorb rounding. At ratio 1 a name 17 wide at 448
            // takes out columns 447 to 466; right() is the last column inside, hence the + 1
            // before scaling.
            axisNames += QRect(QPoint(int(g.left() * ratio) - 1, int(g.top() * ratio) - 1),
                               QPoint(int((g.right() + 1) * ratio) + 1, int((g.bottom() + 1) * ratio) + 1));
        }
        int differing = 0, compared = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (!axisNames.contains(QPoint(x, y))) {
                    differing += shot.pixel(offset + x, offset + y) != surface.pixel(x, y);
                    ++compared;
                }
        // Without this, a mask that covered too much would let the comparison succeed on next to
        // nothing.
        QVERIFY(compared > surface.width() * surface.height() * 9 / 10);
        QCOMPARE(differing, 0);

        // Keys and panel in their places: their inside is not the window's
        // green, the gaps between them are.
        const QRgb green = qRgb(128, 255, 128);
        // Takes layout coordinates and reads the device pixel there.
        auto at = [&](double x, double y) { return shot.pixel(int(x * ratio), int(y * ratio)); };
        for (int column : {496, 576, 656})
            for (int row : {160, 224, 288, 352, 416}) {
                // Just inside the top and bottom of a key 57 high, in its middle column, clear of
                // any rounding at the corners.
                QVERIFY(at(column + 36, row + 2) != green);
                QVERIFY(at(column + 36, row + 55) != green);
                // The gaps on both sides: a key's last column is at + 72, so + 75 is past it. For
                // the last column of keys that is 731, still inside a window 735 wide.
                QCOMPARE(at(column - 2, row + 28), green);
                QCOMPARE(at(column + 75, row + 28), green);
            }
        // The panel covers 496 to 728 and 8 to 152, so these points lie at its top left and on its
        // very last pixel, and 731 is just outside.
        QCOMPARE(QColor(at(497, 9)), QColor(255, 128, 0));
        QCOMPARE(QColor(at(728, 152)), QColor(255, 128, 0));
        QCOMPARE(at(731, 80), green);
    }

    void spaceOnAFocusedKeyPressesItOnce()
    {
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        for (int n : {10, 2}) {
            // The focus is set by hand, so this does not depend on the Tab order that focusOrder()
            // checks.
            button(n)->setFocus();
            QTest::keyClick(button(n), Qt::Key_Space);
        }
        QCOMPARE(label("Label11")->text(), QStringLiteral("step:3  flag:0  bunshi:2  bunbo:1"));
        QCOMPARE(label("Label3")->text(), QStringLiteral("2"));
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The moc file is
// included after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
