// The window scaled as a whole: larger by a factor, or filling the screen.
#include "app/window/form1.h"
#include "app/window/plot_view.h"
#include "entry/key_table.h"
#include "lesson/focus_mark.h"
#include "lesson/layout.h"
#include "lesson/lesson_panel.h"
#include "lesson/quit_key.h"
#include "support/focus_mark_seen.h"
#include "support/key_script.h"
#include "support/tab_stops.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cmath>

using namespace quarvelle;

Q_DECLARE_METATYPE(quarvelle::WindowOptions)

namespace {

// The box as the layout gives it, scaled and moved exactly: a placed
// control may lie no more than half a pixel from it on any edge.
bool near(const QRect &placed, Box box, double scale, QPoint origin)
{
    // Every edge is compared on its own, so rounding must not add up from left edge to width. An
    // exact edge of 27.5 accepts 27 or 28, and a placed width may therefore differ from the scaled
    // one by up to a pixel.
    const auto close = [](int got, double exact) { return std::abs(got - exact) <= 0.5; };
    // QRect::right() and bottom() name the last pixel inside the rectangle, one short of the edge,
    // hence the + 1 before comparing with left + width and top + height.
    return close(placed.left() - origin.x(), box.left * scale) && close(placed.top() - origin.y(), box.top * scale)
        && close(placed.right() + 1 - origin.x(), (box.left + box.width) * scale)
        && close(placed.bottom() + 1 - origin.y(), (box.top + box.height) * scale);
}

// Used only to say in a failure message where a control really lies.
QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class BoardWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> form;

    template <typename W>
    W *child(const QString &name)
    {
        return form->findChild<W *>(name);
    }
    QPushButton *key(int n) { return child<QPushButton>(QStringLiteral("Command%1").arg(n)); }
    PlotView *plot() { return form->findChild<PlotView *>(); }
    QPushButton *quitKey() { return child<QPushButton>(QStringLiteral("QuitKey")); }
    QPushButton *panelKey() { return child<QPushButton>(QStringLiteral("LessonPanelKey")); }
    QString status() { return child<QLabel>(QStringLiteral("Label11"))->text(); }

    // Every control at its layout box scaled by `scale` from `origin`, its
    // type `scale` times as large, and the status line out of sight.
    void checkPlaced(double scale, QPoint origin)
    {
        auto check = [&](QWidget *w, Box box) {
            QVERIFY2(near(w->geometry(), box, scale, origin),
                     qPrintable(w->objectName() + QStringLiteral(" at ") + describe(w->geometry())));
        };
        for (const KeySpec &k : keypad) {
            QPushButton *button = key(static_cast<int>(k.key));
            check(button, keyBox(k));
            QCOMPARE(button->font().pixelSize(), int(std::lround(pixelsForPoints(k.pointSize) * scale)));
        }
        check(child<QLabel>("Label7"), panelBox);
        for (const DisplayLabel &l : displayLabels) {
            QLabel *label = child<QLabel>(QString::fromUtf8(l.name.data(), qsizetype(l.name.size())));
            check(label, l.box);
            QCOMPARE(label->font().pixelSize(), int(std::lround(pixelsForPoints(l.pointSize) * scale)));
        }
        check(plot(), {plotLeft, plotTop, plotSide, plotSide});
        QCOMPARE(plot()->width(), plot()->height());
        for (const AxisLabel &a : axisLabels) {
            QLabel *label = child<QLabel>(QString::fromUtf8(a.name.data(), qsizetype(a.name.size())));
            const Box inWindow{plotLeft + a.box.left, plotTop + a.box.top, a.box.width, a.box.height};
            QVERIFY(near(label->geometry().translated(plot()->pos()), inWindow, scale, origin));
            QCOMPARE(label->font().pixelSize(), int(std::lround(pixelsForPoints(axisPointSize) * scale)));
        }
        QVERIFY(!form->rect().intersects(child<QLabel>("Label11")->geometry()));
        if (QPushButton *quit = quitKey()) {
            const FullScreenLesson full = fullScreenWithPanel(form->width(), form->height());
            check(quit, full.panel.quitKey);
            QCOMPARE(quit->font().pixelSize(), int(std::lround(pixelsForPoints(quitPointSize) * scale)));
            QVERIFY(form->rect().contains(quit->geometry()));
            check(panelKey(), full.panel.key);
            QVERIFY(form->rect().contains(panelKey()->geometry()));
        }
    }

    QImage shot() { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // A widget's box in the capture's device pixels.
    QRect inShot(QWidget *w)
    {
        const double r = form->devicePixelRatioF();
        const QRect g(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        return {int(std::lround(g.x() * r)), int(std::lround(g.y() * r)), int(std::lround(g.width() * r)),
                int(std::lround(g.height() * r))};
    }

    // The ring round the part whose layout box is `box` shows what `before` did.
    bool unmarked(Box box, const QImage &before)
    {
        const FocusMark mark = focusMark(form->placement(), box);
        const double r = form->devicePixelRatioF();
        const QImage now = shot();
        for (int y = int(mark.outer.top * r); y < int((mark.outer.top + mark.outer.height) * r); ++y)
            for (int x = int(mark.outer.left * r); x < int((mark.outer.left + mark.outer.width) * r); ++x)
                if (!QRectF(mark.inner.left * r, mark.inner.top * r, mark.inner.width * r, mark.inner.height * r)
                         .contains(x + 0.5, y + 0.5)
                    && now.pixel(x, y) != before.pixel(x, y))
                    return false;
        return true;
    }

    // After the keyboard moved the focus to `part` (whose layout box is
    // `box`): the core's ring round it, at least `narrowest` device pixels
    // wide, standing out from the green and from the part; nothing else in
    // the picture changed from `before` but the part itself (a key draws
    // the toolkit's own focus frame inside it).
    void checkMarked(QWidget *part, Box box, const QImage &before, int narrowest)
    {
        QTRY_COMPARE(QApplication::focusWidget(), part);
        const QImage now = shot();
        const testing::MarkSeen seen = testing::markSeen(now, inShot(part));
        QVERIFY2(seen.narrowest >= narrowest,
                 qPrintable(QStringLiteral("%1: %2 pixels").arg(part->objectName()).arg(seen.narrowest)));
        QVERIFY(seen.allInMarkColour);
        QVERIFY2(seen.againstBeyond >= 3, qPrintable(QString::number(seen.againstBeyond)));
        QVERIFY2(seen.againstPart >= 3, qPrintable(QString::number(seen.againstPart)));
        const FocusMark mark = focusMark(form->placement(), box);
        const double r = form->devicePixelRatioF();
        const auto device = [r](Box b) {
            return QRect(int(std::lround(b.left * r)), int(std::lround(b.top * r)), int(std::lround(b.width * r)),
                         int(std::lround(b.height * r)));
        };
        const QRegion ring = QRegion(device(mark.outer)).subtracted(device(mark.inner));
        const QRect itself = inShot(part);
        int outside = 0, inRing = 0, black = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x) {
                if (ring.contains(QPoint(x, y))) {
                    ++inRing;
                    black += testing::pixel(now, x, y) == focusMarkColour;
                } else if (!itself.contains(x, y)) {
                    outside += now.pixel(x, y) != before.pixel(x, y);
                }
            }
        QCOMPARE(outside, 0);
        QCOMPARE(black, inRing);
    }

    // The surface's image has exactly the widget's device pixels, and the
    // screen shows it 1:1.
    void checkSurfaceAtDeviceResolution()
    {
        const double ratio = form->devicePixelRatioF();
        const QImage &image = plot()->surface().image();
        QCOMPARE(image.size(), plot()->size() * ratio);
        // RGB32 has no alpha, so pixel() gives opaque colours.
        const QImage shot = plot()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), image.size());
        // Compared along the row through the middle of the square: past the
        // axis names, across every vertical grid line.
        const int y = image.height() / 2 + int(3 * ratio * plot()->width() / plotSide);
        // The row lies three layout units below the middle, converted to device pixels: 3 for a
        // plot of plotSide pixels at ratio 1, and 6 at ratio 2. Any resampling on the way to the
        // screen would shift or blur a vertical line and show up here.
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(shot.pixel(x, y), image.pixel(x, y));
        // Pen widths follow the plot's real, rounded width and not the nominal scale.
        QCOMPARE(plot()->surface().mapping().penWidth(5), 5 * ratio * plot()->width() / plotSide);
    }

    void tapKeys(const char *script)
    {
        std::unique_ptr<QPointingDevice> device{QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen)};
        for (Key k : testing::keys(script)) {
            QPushButton *button = key(static_cast<int>(k));
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            // The touch is sent to the window, so the key's centre has to be in window
            // coordinates.
            const QPoint at = button->mapTo(form.get(), button->rect().center());
            QTest::touchEvent(form.get(), device.get()).press(0, at);
            QTest::touchEvent(form.get(), device.get()).release(0, at);
            // Exactly one click rules out a lost tap and also a tap counted twice, once as touch
            // and once as a synthesized mouse event.
            QCOMPARE(clicked.count(), 1);
        }
    }

private slots:
    // Qt Test calls this after every test function and data row, also after a failed check, so no
    // window outlives its test.
    void cleanup() { form.reset(); }

    void scaledWindow_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("2.75") << 2.75;
    }
    void scaledWindow()
    {
        QFETCH(double, scale);
        form = std::make_unique<Form1>(WindowOptions{false, scale});
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        // The plain window, only larger: fixed, with no maximize box.
        const QSize size(int(std::lround(clientWidth * scale)), int(std::lround(clientHeight * scale)));
        QCOMPARE(form->minimumSize(), size);
        QCOMPARE(form->maximumSize(), size);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
        checkPlaced(scale, {});

        tapKeys("y-4/3xg");
        QCOMPARE(status(), QStringLiteral("step:6  flag:1  bunshi:3  bunbo:4"));
        checkSurfaceAtDeviceResolution();
    }

    QScreen *laptop()
    {
        for (QScreen *screen : QGuiApplication::screens())
            if (screen->name() == QStringLiteral("laptop"))
                return screen;
        return nullptr;
    }

    // On a screen too small for the scale asked, the window opens as large as
    // the screen holds, frame and all, never below its own size.
    void scaledWindowLoweredToItsScreen()
    {
        QScreen *small = laptop();
        QVERIFY2(small, "no laptop screen: run with the test's offscreen configuration");
        form = std::make_unique<Form1>(WindowOptions{false, 2});
        form->setScreen(small);
        form->move(small->geometry().topLeft() + QPoint(400, 300));
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->screen(), small);
        const QRect area = small->availableGeometry();
        const QSize own(clientWidth, clientHeight);
        const QSize frame = form->frameGeometry().size() - form->geometry().size();
        if ((own + frame).width() > area.width() || (own + frame).height() > area.height()) {
            // The laptop's screen at twice the density holds less than the window's own size.
            QCOMPARE(form->placement().scale, 1.0);
            QCOMPARE(form->size(), own);
            return;
        }
        // Lowered again once framed, where the frame takes room.
        QTRY_VERIFY2(area.contains(form->frameGeometry()), qPrintable(describe(form->frameGeometry())));
        const double scale = form->placement().scale;
        QVERIFY2(scale > 1 && scale < 2, qPrintable(QString::number(scale)));
        QCOMPARE(std::round(scale * 100), scale * 100);
        const QSize larger(int(std::lround(clientWidth * (scale + 0.01))),
                           int(std::lround(clientHeight * (scale + 0.01))));
        QVERIFY(larger.width() + frame.width() > area.width() || larger.height() + frame.height() > area.height());
        checkPlaced(scale, {});
        tapKeys("y-4/3xg");
        checkSurfaceAtDeviceResolution();
    }

    // Opened on the board and then moved to the laptop, the window keeps the
    // size the class has seen.
    void movedToASmallerScreenKeepsItsScale()
    {
        QScreen *small = laptop();
        QVERIFY(small);
        form = std::make_unique<Form1>(WindowOptions{false, 2});
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->placement().scale, 2.0);
        form->move(small->geometry().topLeft());
        form->windowHandle()->setScreen(small);
        QTRY_COMPARE(form->screen(), small);
        QTest::qWait(50);
        QCOMPARE(form->placement().scale, 2.0);
        QCOMPARE(form->size(), QSize(1470, 970));
    }

    // Filling the window, whatever its shape: the layout as large as fits,
    // centred, and placed again when the window changes size.
    void fillsTheWindowAndFollowsItsSize()
    {
        form = std::make_unique<Form1>(WindowOptions{true, 1});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->present(); // fonts
        // Placed with the lesson panel and the quit key beside the window,
        // as the core places them (its tests hold the rule).
        for (const QSize size : {QSize(1920, 1080), QSize(1280, 1024), QSize(2560, 1080), QSize(800, 600)}) {
            form->setGeometry(QRect(form->geometry().topLeft(), size));
            QTRY_COMPARE(form->size(), size);
            const Placement placed = fullScreenWithPanel(size.width(), size.height()).window;
            QCOMPARE(form->placement(), placed);
            checkPlaced(placed.scale, {placed.originX, placed.originY});
            QTRY_COMPARE(plot()->surface().image().size(), plot()->size() * form->devicePixelRatioF());
        }
    }

    void fullScreenCoversTheScreen()
    {
        form = std::make_unique<Form1>(WindowOptions{true, 1});
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->isFullScreen());
        const QRect screen = form->screen()->geometry();
        QTRY_COMPARE(form->geometry(), screen);
        QCOMPARE(form->placement(), fullScreenWithPanel(screen.width(), screen.height()).window);
        checkSurfaceAtDeviceResolution();
    }

    // Keyboard and touch work as in the plain window.
    void focusOrderAndTouchAsInThePlainWindow()
    {
        form = std::make_unique<Form1>(WindowOptions{true, 1});
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QStringList expected{"Picture1"};
        for (int n = 1; n <= 15; ++n)
            expected << QStringLiteral("Command%1").arg(n);
        expected << "LessonPanelKey"
                 << "QuitKey"
                 << "Picture1";
        QCOMPARE(testing::tabStops(plot(), 19), expected);

        tapKeys("y2xg");
        QCOMPARE(status(), QStringLiteral("step:6  flag:0  bunshi:2  bunbo:1"));
        QCOMPARE(form->lesson().graphs().size(), std::size_t(1));
        // A touch that slides off a key presses nothing.
        std::unique_ptr<QPointingDevice> device{QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen)};
        QSignalSpy clicked(key(13), &QAbstractButton::clicked);
        const QPoint at = key(13)->mapTo(form.get(), key(13)->rect().center());
        QTest::touchEvent(form.get(), device.get()).press(0, at);
        QTest::touchEvent(form.get(), device.get()).move(0, at + QPoint(0, key(13)->height()));
        QTest::touchEvent(form.get(), device.get()).release(0, at + QPoint(0, key(13)->height()));
        QCOMPARE(clicked.count(), 0);
    }

    // The plain window, at its own size and larger, and full screen (on the
    // test's screen: CTest runs this on boards of 1920 × 1080 and 1280 × 1024
    // too): no mark while only a mouse or a finger is used; once Tab moves
    // the focus, the ring round the part that has it, two pixels wide at the
    // window's own size and growing with it (4 on a 1920 × 1080 board).
    void focusMarkOnlyOnceTheKeyboardIsUsed_data()
    {
        QTest::addColumn<WindowOptions>("options");
        QTest::newRow("plain window") << WindowOptions{false, 1};
        QTest::newRow("plain window at 2") << WindowOptions{false, 2};
        QTest::newRow("full screen") << WindowOptions{true, 1};
    }
    void focusMarkOnlyOnceTheKeyboardIsUsed()
    {
        QFETCH(WindowOptions, options);
        form = std::make_unique<Form1>(options);
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        if (options.fullScreen)
            QTRY_COMPARE(form->geometry(), form->screen()->geometry());
        const int narrowest = std::max(2, int(2 * form->placement().scale * form->devicePixelRatioF()));
        const QImage untouched = shot();

        // 「グラフ」 first does nothing: clicked or tapped, it takes the focus and the picture stays.
        QTest::mouseClick(key(15), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), key(15));
        QCOMPARE(shot(), untouched);
        tapKeys("g");
        QCOMPARE(shot(), untouched);

        // Tab from 「グラフ」: to the lesson panel's key and the quit key in
        // full screen, then round to the plane.
        if (quitKey()) {
            const PanelLayout panel = fullScreenWithPanel(form->width(), form->height()).panel;
            QTest::keyClick(key(15), Qt::Key_Tab);
            checkMarked(panelKey(), panel.key, untouched, narrowest);
            QTest::keyClick(panelKey(), Qt::Key_Tab);
            checkMarked(quitKey(), panel.quitKey, untouched, narrowest);
            QTest::keyClick(quitKey(), Qt::Key_Tab);
        } else {
            QTest::keyClick(key(15), Qt::Key_Tab);
        }
        checkMarked(plot(), {plotLeft, plotTop, plotSide, plotSide}, untouched, narrowest);
        QTest::keyClick(plot(), Qt::Key_Tab);
        checkMarked(key(1), keyBox(keypad[9]), untouched, narrowest);

        // A finger or the mouse again: the mark goes (the focused key keeps
        // the toolkit's frame inside it, as it always did).
        tapKeys("g");
        QVERIFY(unmarked(keyBox(keypad[9]), untouched));
        QTest::keyClick(key(1), Qt::Key_Tab);
        checkMarked(key(2), keyBox(keypad[10]), untouched, narrowest);
        QTest::mouseClick(key(15), Qt::LeftButton);
        QVERIFY(unmarked(keyBox(keypad[10]), untouched));
        QVERIFY(unmarked(keyBox(keypad[14]), untouched));
    }

    // Only full screen has the quit key; it is named for screen readers, read
    // after the keys, and ends the program at once, as the close box does.
    void quitKeyInFullScreenOnly()
    {
        form = std::make_unique<Form1>(WindowOptions{false, 1});
        QVERIFY(!quitKey());
        form = std::make_unique<Form1>(WindowOptions{true, 1});
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(quitKey() && quitKey()->isVisible());
        QCOMPARE(quitKey()->text(), QStringLiteral("終了"));
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(quitKey());
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("終了する"));
        QCOMPARE(face->role(), QAccessible::Button);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        QCOMPARE(window->indexOfChild(face), window->childCount() - 1);

        // Closed, as the close box closes it: the program's last window (the
        // real program's status is checked end to end).
        struct CloseSeen : QObject {
            int closes = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                closes += event->type() == QEvent::Close;
                return false;
            }
        } seen;
        form->installEventFilter(&seen);
        QTest::mouseClick(quitKey(), Qt::LeftButton);
        QCOMPARE(seen.closes, 1);
        QVERIFY(!form->isVisible());
    }

    // The keyboard presses 「終了」 as it presses the keypad's keys: Space,
    // Enter and the keypad's Enter on it close the window, reached by Tab
    // from 「グラフ」 past the lesson panel's key.
    void quitKeyByKeyboard()
    {
        for (const Qt::Key pressing : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            form = std::make_unique<Form1>(WindowOptions{true, 1});
            form->present();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            form->activateWindow();
            key(15)->setFocus(Qt::TabFocusReason);
            QVERIFY(QTest::qWaitFor([&] { return key(15)->hasFocus(); }));
            QTest::keyClick(key(15), Qt::Key_Tab);
            QVERIFY(panelKey()->hasFocus());
            QTest::keyClick(panelKey(), Qt::Key_Tab);
            QVERIFY(quitKey()->hasFocus());
            QTest::keyClick(quitKey(), pressing);
            QVERIFY2(QTest::qWaitFor([&] { return !form->isVisible(); }, 1000),
                     qPrintable(QKeySequence(pressing).toString() + QStringLiteral(" on 終了 left the window open")));
        }
    }
};

// Widgets need a QApplication before the first is built, and this macro's main creates it.
QTEST_MAIN(BoardWindowTest)
#include "board_window_test.moc"
