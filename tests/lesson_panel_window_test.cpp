// The lesson panel beside the full-screen window: what it shows and what
// screen readers read of it, the same as the core's; its key, which hides it
// to leave exactly the plane of the plain window at that scale.
#include "app/window/form1.h"
#include "app/window/plot_view.h"
#include "lesson/lesson_panel.h"
#include "lesson/panel_key.h"
#include "lesson/plane_numbers.h"
#include "lesson/table_of_values.h"
#include "support/key_script.h"
#include "support/keyed_lesson.h"
#include "support/tab_stops.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <map>

using namespace quarvelle;

namespace {

// The lesson a teacher keys on the board: three blue curves and a red one.
constexpr const char *boardLesson = "y2xg y2/1xg y3xg y-xg";

QString qs(const std::string &text) { return QString::fromStdString(text); }

QImage shotOf(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

class LessonPanelWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Form1> form;

    template <typename W>
    W *child(const QString &name)
    {
        return form->findChild<W *>(name);
    }
    QPushButton *key(Form1 &f, Key k) { return f.findChild<QPushButton *>(QStringLiteral("Command%1").arg(int(k))); }
    QPushButton *panelKey() { return child<QPushButton>(QStringLiteral("LessonPanelKey")); }
    QWidget *legendView() { return child<QWidget>(QStringLiteral("Legend")); }
    QWidget *tableView() { return child<QWidget>(QStringLiteral("TableOfValues")); }

    void press(Form1 &f, const char *script)
    {
        for (Key k : testing::keys(script))
            QTest::mouseClick(key(f, k), Qt::LeftButton);
    }

    void openFullScreen()
    {
        form = std::make_unique<Form1>(WindowOptions{true, 1});
        form->present();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_COMPARE(form->geometry(), form->screen()->geometry());
    }

    PanelLayout layout() const { return fullScreenWithPanel(form->width(), form->height()).panel; }

    bool readable(QWidget *part)
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        return window->indexOfChild(QAccessible::queryAccessibleInterface(part)) >= 0;
    }

    // The legend and the table as screen readers get them equal the core's
    // for the same keys.
    void checkReadAsTheCore(const char *script)
    {
        const testing::KeyedLesson core(script);
        const Legend &legend = core.lesson.legend();
        QCOMPARE(form->lesson().legend(), legend);

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(legendView());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name),
                 QString::fromUtf8(legendAccessibleName.data(), legendAccessibleName.size()));
        const LatestShown shown = latestShown(int(legend.size()), layout().legendRoom);
        QCOMPARE(list->childCount(), int(legend.size()) - shown.first + (shown.more > 0));
        for (int i = shown.first; i < int(legend.size()); ++i) {
            QAccessibleInterface *item = list->child(i - shown.first);
            QVERIFY(item && item->isValid());
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(list->indexOfChild(item), i - shown.first);
            QCOMPARE(item->text(QAccessible::Name), qs(legend[i].spoken));
            QCOMPARE(item->text(QAccessible::Description), qs(tableRow(legend[i]).spokenValues));
        }

        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(tableView());
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Table);
        QAccessibleTableInterface *table = face->tableInterface();
        QVERIFY(table);
        const TableOfValues values = tableOfValues(legend, layout().tableRoom);
        QCOMPARE(table->rowCount(), int(values.rows.size()));
        QCOMPARE(table->columnCount(), int(tableXs.size()));
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QAccessibleInterface *cell = table->cellAt(r, c);
                QVERIFY(cell && cell->isValid());
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->text(QAccessible::Name), qs(values.rows[r].ys[c].spoken));
                QAccessibleTableCellInterface *at = cell->tableCellInterface();
                QVERIFY(at);
                QCOMPARE(at->rowIndex(), r);
                QCOMPARE(at->columnIndex(), c);
                QCOMPARE(at->columnHeaderCells().size(), 1);
                QCOMPARE(at->columnHeaderCells()[0]->text(QAccessible::Name), qs(values.header.xs[c].spoken));
                QCOMPARE(at->rowHeaderCells().size(), 1);
                QCOMPARE(at->rowHeaderCells()[0]->text(QAccessible::Name), qs(values.rows[r].spoken));
                QVERIFY(face->indexOfChild(cell) >= 0);
                QCOMPARE(face->child(face->indexOfChild(cell)), cell);
                // Where it is drawn: inside the table on the screen.
                QVERIFY(face->rect().contains(cell->rect()));
            }
            QCOMPARE(table->rowDescription(r), qs(values.rows[r].spoken));
        }
        for (int c = 0; c < int(tableXs.size()); ++c)
            QCOMPARE(table->columnDescription(c), qs(values.header.xs[c].spoken));
    }

    // Every number of the core's on the plane, in its box: the light
    // background and the curve's colour in it.
    void checkNumbersDrawn()
    {
        PlotView *plot = form->findChild<PlotView *>();
        const std::vector<PlaneNumber> numbers = planeNumbers(form->lesson().legend(), plot->surface().mapping());
        QCOMPARE(plot->numbers(), numbers);
        QCOMPARE(numbers.size(), form->lesson().legend().size());
        const QImage image = shotOf(plot);
        for (const PlaneNumber &n : numbers) {
            int background = 0, ink = 0;
            for (int y = n.box.top; y < n.box.top + n.box.height; ++y)
                for (int x = n.box.left; x < n.box.left + n.box.width; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    background +=
                        c == QColor(planeNumberBackground.red, planeNumberBackground.green, planeNumberBackground.blue);
                    ink += c == QColor(n.colour.red, n.colour.green, n.colour.blue);
                }
            QVERIFY2(background > 0 && ink > 0, qPrintable(qs(n.mark)));
        }
    }

    // What the screen shows, painted press by press only where each changed
    // something, is the whole window painted afresh.
    // (The off-screen platform gives the screen at its logical size only, so
    // this is seen at a ratio of 1.)
    void checkShownAsPaintedAfresh()
    {
        QApplication::processEvents();
        if (form->devicePixelRatioF() != 1)
            return;
        const QImage onScreen =
            form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!onScreen.isNull());
        QCOMPARE(onScreen, shotOf(form.get()));
    }

    std::map<QString, QRect> geometries()
    {
        std::map<QString, QRect> all;
        for (QWidget *w : form->findChildren<QWidget *>())
            all[w->objectName()] = w->geometry();
        return all;
    }

    // The plain window at the full screen's scale, keyed alike: its plane.
    QImage plainPlane(const char *script)
    {
        Form1 plain(WindowOptions{false, form->placement().scale});
        plain.present();
        if (!QTest::qWaitForWindowExposed(&plain))
            return {};
        if (plain.placement().scale != form->placement().scale)
            return {};
        press(plain, script);
        return shotOf(plain.findChild<PlotView *>());
    }

private slots:
    void cleanup() { form.reset(); }

    void theLessonShownHeardHiddenAndCleared()
    {
        openFullScreen();
        QVERIFY(panelKey() && panelKey()->isVisible());
        QCOMPARE(form->lessonPanelShown(), panelShownAtStart);
        QCOMPARE(panelKey()->text(), QString::fromUtf8(panelHideCaption.data(), panelHideCaption.size()));
        press(*form, boardLesson);
        checkShownAsPaintedAfresh();
        checkReadAsTheCore(boardLesson);
        QVERIFY(readable(legendView()) && readable(tableView()));
        checkNumbersDrawn();
        PlotView *plot = form->findChild<PlotView *>();
        const QImage plain = plainPlane(boardLesson);
        QVERIFY(!plain.isNull());
        QVERIFY(shotOf(plot) != plain);

        // Hidden: the plane is the plain window's, nothing moved, nothing read.
        const auto placed = geometries();
        QTest::mouseClick(panelKey(), Qt::LeftButton);
        QVERIFY(!form->lessonPanelShown());
        QCOMPARE(panelKey()->text(), QString::fromUtf8(panelShowCaption.data(), panelShowCaption.size()));
        QAccessibleInterface *keyFace = QAccessible::queryAccessibleInterface(panelKey());
        QCOMPARE(keyFace->text(QAccessible::Name),
                 QString::fromUtf8(panelKeyName(false).data(), panelKeyName(false).size()));
        QVERIFY(!legendView()->isVisible() && !tableView()->isVisible());
        QVERIFY(!readable(legendView()) && !readable(tableView()));
        QVERIFY(readable(panelKey()));
        QCOMPARE(shotOf(plot), plain);
        QVERIFY(geometries() == placed);

        // Shown again, they return; a graph drawn meanwhile among them.
        press(*form, "y-2/1xg");
        QTest::mouseClick(panelKey(), Qt::LeftButton);
        QVERIFY(form->lessonPanelShown());
        QCOMPARE(panelKey()->text(), QString::fromUtf8(panelHideCaption.data(), panelHideCaption.size()));
        QVERIFY(legendView()->isVisible() && tableView()->isVisible());
        QVERIFY(geometries() == placed);
        const std::string five = std::string(boardLesson) + " y-2/1xg";
        checkReadAsTheCore(five.c_str());
        checkNumbersDrawn();

        // 「消す」 empties both, and the plane of its numbers.
        press(*form, "c");
        checkShownAsPaintedAfresh();
        checkReadAsTheCore((five + " c").c_str());
        QCOMPARE(QAccessible::queryAccessibleInterface(legendView())->childCount(), 0);
        QCOMPARE(QAccessible::queryAccessibleInterface(tableView())->tableInterface()->rowCount(), 0);
        QVERIFY(plot->numbers().empty());
    }

    // More graphs than the panel has room for: the latest, and the count of the rest.
    void theLatestWhereNotAllHaveRoom()
    {
        openFullScreen();
        const char *eight = "y2xg y2/1xg y3xg y-xg yxg y4xg y5xg y-3xg";
        press(*form, eight);
        checkShownAsPaintedAfresh();
        checkReadAsTheCore(eight);
        const TableOfValues values = tableOfValues(form->lesson().legend(), layout().tableRoom);
        QVERIFY(values.more > 0);
        QCOMPARE(QAccessible::queryAccessibleInterface(tableView())->text(QAccessible::Description),
                 qs(moreText(values.more)));
    }

    // Where curves crowd, a number stands off its curve, joined to it by a
    // line in its colour that the plain plane does not have.
    void crowdedCurvesJoinedByLines()
    {
        openFullScreen();
        const char *crowded = "y7xg y8xg y9xg";
        press(*form, crowded);
        checkNumbersDrawn();
        PlotView *plot = form->findChild<PlotView *>();
        const QImage shown = shotOf(plot);
        const QImage plain = plainPlane(crowded);
        QVERIFY(!plain.isNull());
        int joined = 0;
        for (const PlaneNumber &n : plot->numbers()) {
            if (!n.joined)
                continue;
            ++joined;
            int drawn = 0;
            for (double t = 0.2; t <= 0.8; t += 0.1) {
                const int x = int(n.from.x + t * (n.to.x - n.from.x)), y = int(n.from.y + t * (n.to.y - n.from.y));
                drawn += shown.pixelColor(x, y) == QColor(n.colour.red, n.colour.green, n.colour.blue)
                    && plain.pixel(x, y) != shown.pixel(x, y);
            }
            QVERIFY2(drawn > 0, qPrintable(qs(n.mark)));
        }
        QVERIFY(joined > 0);
    }

    // Tab: 「グラフ」, the panel's key, 「終了」; Space and Enter press it.
    void theKeyByKeyboard()
    {
        openFullScreen();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QPushButton *graph = key(*form, Key::Graph);
        QCOMPARE(testing::tabStops(graph, 3), (QStringList{graph->objectName(), "LessonPanelKey", "QuitKey"}));
        panelKey()->setFocus();
        QTRY_VERIFY(panelKey()->hasFocus());
        QTest::keyClick(panelKey(), Qt::Key_Space);
        QVERIFY(!form->lessonPanelShown());
        QTest::keyClick(panelKey(), Qt::Key_Return);
        QVERIFY(form->lessonPanelShown());
        QTest::keyClick(panelKey(), Qt::Key_Enter);
        QVERIFY(!form->lessonPanelShown());
    }

    // A finger presses the key as the keypad's: lifted on it, once; slid
    // off it, not at all.
    void theKeyByFinger()
    {
        openFullScreen();
        std::unique_ptr<QPointingDevice> device{QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen)};
        const QPoint at = panelKey()->mapTo(form.get(), panelKey()->rect().center());
        QTest::touchEvent(form.get(), device.get()).press(0, at);
        QVERIFY(panelKey()->isDown());
        QVERIFY(form->lessonPanelShown());
        QTest::touchEvent(form.get(), device.get()).release(0, at);
        QVERIFY(!panelKey()->isDown());
        QVERIFY(!form->lessonPanelShown());
        const QPoint off = at + QPoint(0, -panelKey()->height());
        QTest::touchEvent(form.get(), device.get()).press(1, at);
        QTest::touchEvent(form.get(), device.get()).move(1, off);
        QVERIFY(!panelKey()->isDown());
        QTest::touchEvent(form.get(), device.get()).release(1, off);
        QVERIFY(!form->lessonPanelShown());
        // Two fingers, one on a key of the keypad: both pressed.
        press(*form, "y2x");
        const QPoint graph = key(*form, Key::Graph)->mapTo(form.get(), key(*form, Key::Graph)->rect().center());
        QTest::touchEvent(form.get(), device.get()).press(2, graph).press(3, at);
        QTest::touchEvent(form.get(), device.get()).release(2, graph).release(3, at);
        QVERIFY(form->lessonPanelShown());
        QCOMPARE(form->lesson().legend().size(), std::size_t(1));
        // 「終了」 by the same rule: tapped, the window closes.
        QWidget *quit = child<QWidget>(QStringLiteral("QuitKey"));
        const QPoint onQuit = quit->mapTo(form.get(), quit->rect().center());
        QTest::touchEvent(form.get(), device.get()).press(4, onQuit);
        QVERIFY(form->isVisible());
        QTest::touchEvent(form.get(), device.get()).release(4, onQuit);
        QVERIFY(!form->isVisible());
    }

    // The plain window has none of it.
    void noPanelInThePlainWindow()
    {
        form = std::make_unique<Form1>(WindowOptions{false, 1});
        QVERIFY(!panelKey() && !legendView() && !tableView());
    }
};

QTEST_MAIN(LessonPanelWindowTest)
#include "lesson_panel_window_test.moc"
