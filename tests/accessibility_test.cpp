// What a screen reader gets from the window, read through QAccessible only.
#include "app/window/form1.h"
#include "support/key_script.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace quarvelle;

class AccessibilityTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> form;

    QAccessibleInterface *accessible(const char *name)
    {
        return QAccessible::queryAccessibleInterface(form->findChild<QWidget *>(QLatin1String(name)));
    }
    void pressKeys(const char *script)
    {
        for (Key key : quarvelle::testing::keys(script)) {
            const QString name = QStringLiteral("Command%1").arg(static_cast<int>(key));
            auto *widget = form->findChild<QPushButton *>(name);
            QSignalSpy clicked(widget, &QAbstractButton::clicked);
            QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            // The press is animated: the click comes a moment later.
            QVERIFY(clicked.count() == 1 || clicked.wait(2000));
        }
    }
    QString spoken() { return accessible("Label7")->text(QAccessible::Name); }
    // 「２」 with the keyboard's focus, after 「ｙ＝」; none if the focus did not come.
    QPushButton *focusedTwoAfterY()
    {
        auto *two = form->findChild<QPushButton *>(QStringLiteral("Command2"));
        pressKeys("y");
        form->activateWindow();
        two->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([&] { return two->hasFocus(); }) ? two : nullptr;
    }

private slots:
    void init()
    {
        form = std::make_unique<Form1>();
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    // The window reads as a frame of its title holding the picture, the
    // formula panel and the keys; the formula's pieces and the status line
    // are drawn only.
    void treeHoldsOnlyWhatIsRead()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), form->windowTitle());
        QStringList children;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface *child = window->child(i);
            QCOMPARE(window->indexOfChild(child), i);
            QCOMPARE(child->parent(), window);
            children << child->object()->objectName();
        }
        QCOMPARE(children,
                 (QStringList{"Picture1", "Label7", "Command11", "Command12", "Command13", "Command7", "Command8",
                              "Command9", "Command4", "Command5", "Command6", "Command1", "Command2", "Command3",
                              "Command10", "Command14", "Command15"}));
        QAccessibleInterface *surface = accessible("Picture1");
        QCOMPARE(surface->role(), QAccessible::Graphic);
        QCOMPARE(surface->childCount(), 0);
        for (const char *drawnOnly : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label12", "Label11"})
            QCOMPARE(window->indexOfChild(accessible(drawnOnly)), -1);
    }

    void keysHaveShortJapaneseNames()
    {
        const char *names[] = {"1", "2",          "3",        "4",    "5",    "6",           "7",           "8",
                               "9", "y イコール", "マイナス", "分の", "消す", "エックス2乗", "グラフをかく"};
        for (int n = 1; n <= 15; ++n) {
            const QByteArray object = QStringLiteral("Command%1").arg(n).toLatin1();
            QAccessibleInterface *key = accessible(object.constData());
            QCOMPARE(key->role(), QAccessible::Button);
            QCOMPARE(key->text(QAccessible::Name), QString::fromUtf8(names[n - 1]));
        }
    }

    // The formula as read aloud follows every key, pressed through the
    // accessibility interface itself.
    void formulaIsReadAsShown_data()
    {
        // A fraction is typed denominator first, as it is read in Japanese: "4/3" is three
        // quarters, spoken as 4分の3. A coefficient of one is not spoken, and y after a finished
        // formula starts a new one.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("formula");
        // A row of the table a line, not a literal a line.
        // clang-format off
        QTest::newRow("start") << "" << "式はありません";
        QTest::newRow("y =") << "y" << "y イコール";
        QTest::newRow("minus") << "y-" << "y イコール マイナス";
        QTest::newRow("whole") << "y2x" << "y イコール 2 エックス2乗";
        QTest::newRow("one left out") << "yx" << "y イコール エックス2乗";
        QTest::newRow("denominator only") << "y-4/" << "y イコール マイナス 4分の";
        QTest::newRow("three quarters") << "y-4/3x" << "y イコール マイナス 4分の3 エックス2乗";
        QTest::newRow("after clear") << "y-4/3xc" << "式はありません";
        QTest::newRow("new formula") << "y-4/3xy" << "y イコール";
        // clang-format on
    }
    void formulaIsReadAsShown()
    {
        QFETCH(QString, keys);
        QFETCH(QString, formula);
        pressKeys(keys.toLatin1().constData());
        // A failed QVERIFY inside pressKeys returns only from that helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(spoken(), formula);
    }

    void surfaceDescribesItsGraphs()
    {
        QAccessibleInterface *surface = accessible("Picture1");
        QCOMPARE(surface->text(QAccessible::Description), QStringLiteral("グラフはありません"));
        // Four formulas are drawn but three graphs are reported: the second y2xg repeats the
        // first, which keeps its place at the head of the list. The two positive graphs are blue
        // (青) and the negative one red (赤).
        pressKeys("y2xg yxg y-3/1xg y2xg");
        QCOMPARE(surface->text(QAccessible::Description),
                 QStringLiteral("グラフは3本 y イコール 2 エックス2乗 青 y イコール エックス2乗 青 "
                                "y イコール マイナス 3分の1 エックス2乗 赤"));
        pressKeys("c");
        QCOMPARE(surface->text(QAccessible::Description), QStringLiteral("グラフはありません"));
    }

    // What each key did is the pressed key's description; every other key
    // is described by the formula as it now reads. (That a change is told
    // each time, also to the same words, the screen reader tests check on
    // the bus.)
    void eachKeyIsDescribedByWhatItDid()
    {
        // The steps build on each other in one form, so their order matters. Drawing twice gives
        // the same words twice, and a digit after a finished formula is refused and leaves it
        // unchanged. After clearing, the other keys have an empty description, though the panel
        // then says that there is no formula.
        const struct {
            const char *key;
            const char *heard;
            const char *formula;
        } lesson[] = {
            {"y", "y イコール", "y イコール"},
            {"2", "y イコール 2", "y イコール 2"},
            {"x", "y イコール 2 エックス2乗", "y イコール 2 エックス2乗"},
            {"g", "y イコール 2 エックス2乗 のグラフ 青", "y イコール 2 エックス2乗"},
            {"g", "y イコール 2 エックス2乗 のグラフ 青", "y イコール 2 エックス2乗"},
            {"3", "そのキーは今は使えません", "y イコール 2 エックス2乗"},
            {"4", "そのキーは今は使えません", "y イコール 2 エックス2乗"},
            {"c", "グラフを消しました", ""},
        };
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        for (const auto &step : lesson) {
            QObject *pressed = form->findChild<QPushButton *>(
                QStringLiteral("Command%1").arg(static_cast<int>(quarvelle::testing::keys(step.key).front())));
            pressKeys(step.key);
            for (int i = 0; i < window->childCount(); ++i) {
                QAccessibleInterface *part = window->child(i);
                // The picture and the formula panel are children too, but only the buttons follow
                // this rule.
                if (part->role() != QAccessible::Button)
                    continue;
                // With 2 pressed after y, all the buttons read "y イコール 2"; with 3 pressed after x,
                // Command3 says the key can't be used now while the rest still give the formula.
                const char *want = part->object() == pressed ? step.heard : step.formula;
                QCOMPARE(part->text(QAccessible::Description), QString::fromUtf8(want));
            }
        }
    }

    // Enter presses the focused key, as Space does.
    void enterPressesTheFocusedKey()
    {
        QPushButton *two = focusedTwoAfterY();
        QVERIFY(two);
        QSignalSpy clicked(two, &QAbstractButton::clicked);
        const struct {
            Qt::Key key;
            const char *formula;
        } presses[] = {{Qt::Key_Return, "y イコール 2"},
                       {Qt::Key_Enter, "y イコール 2"},
                       {Qt::Key_Space, "y イコール 2"}};
        for (const auto &press : presses) {
            const int before = static_cast<int>(clicked.count());
            QTest::keyClick(two, press.key);
            QVERIFY(clicked.count() == before + 1 || clicked.wait(2000));
            QCOMPARE(spoken(), QString::fromUtf8(press.formula));
        }
    }

    // A key held down repeats by itself, as the system's keyboard setting
    // says; the repeats press nothing, so a held Enter, keypad Enter or
    // Space presses the key once: 「２」 after 「ｙ＝」 tells what it did,
    // not that it cannot be used again. Space presses as it comes up, and
    // only where it went down: the focus moved meanwhile, it presses nothing.
    // X11 tells each repeat as an up and a down at the same time, which the
    // toolkit marks as a repeat only if the down has arrived when it reads
    // the up; a busy machine gets them unmarked, and they are repeats still.
    void aHeldKeyPressesOnce()
    {
        enum Told { Marked, UnmarkedAtOneTime };
        const struct {
            Qt::Key key;
            Told told;
            bool tabWhileHeld;
            int presses;
        } holds[] = {
            {Qt::Key_Return, Marked, false, 1},
            {Qt::Key_Enter, Marked, false, 1},
            {Qt::Key_Space, Marked, false, 1},
            {Qt::Key_Space, Marked, true, 0},
            {Qt::Key_Return, UnmarkedAtOneTime, false, 1},
            {Qt::Key_Enter, UnmarkedAtOneTime, false, 1},
            {Qt::Key_Space, UnmarkedAtOneTime, false, 1},
        };
        for (const auto &hold : holds) {
            form = std::make_unique<Form1>();
            form->present();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QPushButton *two = focusedTwoAfterY();
            QVERIFY(two);
            QSignalSpy clicked(two, &QAbstractButton::clicked);
            const QString text = QTest::keyToAscii(hold.key) ? QString(QChar(QTest::keyToAscii(hold.key))) : QString();
            // As the window system gives a held key, at its times (ms): down,
            // then pairs of up and down 40 ms apart, then up.
            ulong time = 1000;
            const auto send = [&](QWidget *to, QEvent::Type type, bool repeat) {
                QKeyEvent event(type, hold.key, Qt::NoModifier, text, repeat);
                event.setTimestamp(time);
                QApplication::sendEvent(to, &event);
            };
            send(two, QEvent::KeyPress, false);
            for (int i = 0; i < 5; ++i) {
                time += 40;
                send(two, QEvent::KeyRelease, hold.told == Marked);
                send(two, QEvent::KeyPress, hold.told == Marked);
            }
            if (hold.tabWhileHeld)
                QTest::keyClick(two, Qt::Key_Tab);
            time += 40;
            send(QApplication::focusWidget(), QEvent::KeyRelease, false);
            QTest::qWait(50); // time for a press the toolkit animates
            const QString what = QStringLiteral("%1 held%2%3: pressed %4 times")
                                     .arg(QKeySequence(hold.key).toString(), hold.tabWhileHeld ? " over a Tab" : "",
                                          hold.told == Marked ? "" : ", repeats unmarked")
                                     .arg(clicked.count());
            QVERIFY2(clicked.count() == hold.presses, qPrintable(what));
            QCOMPARE(spoken(), hold.presses ? QStringLiteral("y イコール 2") : QStringLiteral("y イコール"));
            if (hold.presses)
                QCOMPARE(two->accessibleDescription(), QStringLiteral("y イコール 2"));
            QVERIFY(!two->isDown());
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
