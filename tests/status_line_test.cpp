/*
 * Checks the exact text that statusText() builds for the status line. Each row of text_data()
 * holds a state, the clear flag and the string wanted, and text() runs once per row, so the double
 * spaces between fields count too.
 */
#include "entry/entry_state.h"

#include <QTest>

using namespace quarvelle;

Q_DECLARE_METATYPE(quarvelle::EntryState)

class StatusLineTest : public QObject {
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<EntryState>("state");
        QTest::addColumn<bool>("clearSuffix");
        QTest::addColumn<QString>("expected");

        QTest::newRow("before load: empty bunbo") << EntryState{} << false << "step:0  flag:0  bunshi:0  bunbo:";
        QTest::newRow("after load") << EntryState{0, 0, 1, 1} << false << "step:0  flag:0  bunshi:1  bunbo:1";
        // The initialiser runs flag, step, bunbo, bunshi, while the line prints step, flag,
        // bunshi, bunbo: {1, 5, "4", 3} reads step:5, flag:1, bunshi:3, bunbo:4.
        QTest::newRow("text bunbo") << EntryState{1, 5, std::string("4"), 3} << false
                                    << "step:5  flag:1  bunshi:3  bunbo:4";
        QTest::newRow("clear suffix") << EntryState{0, 0, 1, 1} << true << "step:0  flag:0  bunshi:1  bunbo:1clear";
        QTest::newRow("two digits never padded") << EntryState{0, 6, 1, 9} << false
                                                 << "step:6  flag:0  bunshi:9  bunbo:1";
    }
    void text()
    {
        QFETCH(EntryState, state);
        QFETCH(bool, clearSuffix);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(statusText(state, clearSuffix)), expected);
    }
};

QTEST_APPLESS_MAIN(StatusLineTest)
#include "status_line_test.moc"
