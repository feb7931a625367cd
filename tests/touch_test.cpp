// Touch and pen on the real keys: one tap, one press; nothing else.
#include "app/window/form1.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

using namespace quarvelle;

// Each test has a window of its own: init() shows a new Form1 and puts a spy on each of its
// fifteen keys, and cleanup() destroys the window. Touches are sent to the window and not to a
// key, so the toolkit itself has to find the key under the finger. The outcome is read from the
// spies through pressed() and from the lesson's state through status().
class TouchTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> form;
    std::unique_ptr<QPointingDevice> device{QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen)};
    QPointingDevice *screen = device.get();
    std::vector<std::unique_ptr<QSignalSpy>> clicks; // one per key, Command1 first

    QPushButton *key(int n) { return form->findChild<QPushButton *>(QStringLiteral("Command%1").arg(n)); }
    // In the window's coordinates, since the touches are addressed to the window.
    QPoint centreOf(int n) { return key(n)->mapTo(form.get(), key(n)->rect().center()); }
    QString status() { return form->findChild<QLabel *>(QStringLiteral("Label11"))->text(); }
    // How often each key was pressed, as "n×count" for those pressed at all.
    QString pressed()
    {
        // Sorted by key number, not by time, so the result cannot tell which key came first.
        // Without a click it is the empty string.
        QStringList counts;
        for (int n = 1; n <= 15; ++n)
            if (clicks[n - 1]->count())
                counts << QStringLiteral("%1x%2").arg(n).arg(clicks[n - 1]->count());
        return counts.join(' ');
    }
    void tap(int n)
    {
        // The sequence sends its event when the temporary dies at the end of the statement, so
        // press and release need a statement each to arrive as two events.
        QTest::touchEvent(form.get(), screen).press(0, centreOf(n));
        QTest::touchEvent(form.get(), screen).release(0, centreOf(n));
    }

private slots:
    void init()
    {
        form = std::make_unique<Form1>();
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The last test's spies must go first, or clicks[n - 1] would still find those made for
        // the window already destroyed.
        clicks.clear();
        for (int n = 1; n <= 15; ++n)
            clicks.push_back(std::make_unique<QSignalSpy>(key(n), &QAbstractButton::clicked));
    }
    void cleanup() { form.reset(); }

    void aTapPressesOnce()
    {
        // The denominator is keyed before the numerator: 4, then Command12, then 3 gives bunshi 3
        // over bunbo 4.
        for (int n : {10, 11, 4, 12, 3, 14, 15})
            tap(n);
        QCOMPARE(pressed(), QStringLiteral("3x1 4x1 10x1 11x1 12x1 14x1 15x1"));
        QCOMPARE(status(), QStringLiteral("step:6  flag:1  bunshi:3  bunbo:4"));
    }

    void slidingOffTheKeyCancelsIt()
    {
        QTest::touchEvent(form.get(), screen).press(0, centreOf(10));
        // A key is 57 high, so 20 below its centre is still on it and 80 below is off it.
        QTest::touchEvent(form.get(), screen).move(0, centreOf(10) + QPoint(0, 20));
        QTest::touchEvent(form.get(), screen).move(0, centreOf(10) + QPoint(0, 80));
        QTest::touchEvent(form.get(), screen).release(0, centreOf(10) + QPoint(0, 80));
        QCOMPARE(pressed(), QString());
        QCOMPARE(status(), QStringLiteral("step:0  flag:0  bunshi:1  bunbo:1"));
    }

    void aLongPressIsOnePress()
    {
        QTest::touchEvent(form.get(), screen).press(0, centreOf(10));
        // Held this long, the key must neither repeat nor bring up a popup such as a context menu.
        QTest::qWait(1500);
        QTest::touchEvent(form.get(), screen).release(0, centreOf(10));
        QCOMPARE(pressed(), QStringLiteral("10x1"));
        QVERIFY(!QApplication::activePopupWidget());
    }

    // As the core decides for every face: each finger presses its own key,
    // in the order they lift.
    void twoFingersOnTwoKeysPressBoth()
    {
        QTest::touchEvent(form.get(), screen).press(0, centreOf(10));
        // A touch event lists each finger on the screen, so the resting one is reported as
        // stationary beside the one that lands.
        QTest::touchEvent(form.get(), screen).stationary(0).press(1, centreOf(2));
        QVERIFY(key(10)->isDown());
        QVERIFY(key(2)->isDown());
        QTest::touchEvent(form.get(), screen).release(0, centreOf(10)).stationary(1);
        QTest::touchEvent(form.get(), screen).release(1, centreOf(2));
        QCOMPARE(pressed(), QStringLiteral("2x1 10x1"));
        QCOMPARE(status(), QStringLiteral("step:3  flag:0  bunshi:2  bunbo:1"));
        QVERIFY(!key(10)->isDown() && !key(2)->isDown());
    }

    void aSecondFingerSlidingOffLeavesTheFirstsPress()
    {
        QTest::touchEvent(form.get(), screen).press(0, centreOf(10));
        QTest::touchEvent(form.get(), screen).stationary(0).press(1, centreOf(5));
        // Command2 lies 64 below Command5, so 80 below the centre of 5 is on 2. The count must
        // still leave out both: the finger stays with the key it landed on.
        QTest::touchEvent(form.get(), screen).stationary(0).move(1, centreOf(5) + QPoint(0, 80));
        QVERIFY(!key(5)->isDown());
        QTest::touchEvent(form.get(), screen).stationary(0).release(1, centreOf(5) + QPoint(0, 80));
        QTest::touchEvent(form.get(), screen).release(0, centreOf(10));
        QCOMPARE(pressed(), QStringLiteral("10x1"));
    }

    // A key leaves a pen's own events unhandled, so the toolkit turns each
    // pen tap into exactly one mouse click, never none and never two.
    void aPenTapIsOneClick()
    {
        const QPointF at = key(10)->rect().center();
        for (QEvent::Type type : {QEvent::TabletPress, QEvent::TabletRelease}) {
            QTabletEvent event(type, QPointingDevice::primaryPointingDevice(), at, key(10)->mapToGlobal(at), 0.5, 0, 0,
                               0, 0, 0, Qt::NoModifier, Qt::LeftButton,
                               type == QEvent::TabletPress ? Qt::LeftButton : Qt::NoButton);
            QApplication::sendEvent(key(10), &event);
            QVERIFY(!event.isAccepted());
        }
        // These events went straight to the key, past the place where the toolkit makes mouse
        // clicks out of them, so no click is expected yet.
        QCOMPARE(pressed(), QString());

        // The same tap as a tablet reports it to the toolkit, the whole way
        // through to the key, with the toolkit making the mouse click as it
        // does under X11 (the off-screen platform leaves that to itself).
        QWindowSystemInterfacePrivate::TabletEvent::platformSynthesizesMouse = false;
        // Registered once and kept for the rest of the process, since the toolkit goes on holding
        // the pointer.
        static QPointingDevice *pen = [] {
            auto *device = new QPointingDevice(QStringLiteral("pen"), 4242, QInputDevice::DeviceType::Stylus,
                                               QPointingDevice::PointerType::Pen,
                                               QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                                               1, 3, QString(), QPointingDeviceUniqueId::fromNumericId(4242));
            QWindowSystemInterface::registerInputDevice(device);
            return device;
        }();
        const QPointF local = centreOf(10);
        const QPointF global = form->mapToGlobal(local);
        // Positions are now the window's, not the key's. The left button held and then no button
        // is what makes the two reports a press and a release.
        QWindowSystemInterface::handleTabletEvent(form->windowHandle(), pen, local, global, Qt::LeftButton, 0.5, 0, 0,
                                                  0, 0, 0);
        QWindowSystemInterface::handleTabletEvent(form->windowHandle(), pen, local, global, Qt::NoButton, 0, 0, 0, 0, 0,
                                                  0);
        // Delivers whatever is still queued, so that the click has happened before it is counted.
        QWindowSystemInterface::flushWindowSystemEvents();
        QCOMPARE(pressed(), QStringLiteral("10x1"));
        QCOMPARE(status(), QStringLiteral("step:1  flag:0  bunshi:1  bunbo:1"));
    }

    void noKeyboardIsSummoned()
    {
        for (int n : {10, 2, 14, 15})
            tap(n);
        // A widget that accepts input methods could make a touch platform raise its on-screen
        // keyboard when it gets the focus.
        for (QWidget *w : form->findChildren<QWidget *>())
            QVERIFY2(!w->testAttribute(Qt::WA_InputMethodEnabled), qPrintable(w->objectName()));
        QVERIFY(!QGuiApplication::inputMethod()->isVisible());
    }
};

QTEST_MAIN(TouchTest)
#include "touch_test.moc"
