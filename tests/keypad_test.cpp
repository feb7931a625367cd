/*
 * Drives the key entry with scripts of one character per key and checks what press leaves behind.
 * The tests start from a freshly loaded Entry, press keys on it, and read back its state, its
 * display cells and its status line. press changes the Entry in place and returns a SurfaceAction,
 * so both results need checking. The table test tries single keys from steps 0 to 6, while the
 * other tests follow longer sequences, where leftovers of an earlier formula could show. Entries
 * compare with ==, so a copy taken beforehand can prove that a key was ignored.
 */
#include "entry/keypad.h"
#include "support/key_script.h"

#include <QTest>

using namespace quarvelle;
using quarvelle::testing::keys;

namespace {

Entry loaded()
{
    Entry entry;
    loadEntry(entry);
    return entry;
}

// Replays the script on a fresh entry and drops the actions that press returns. An empty script
// therefore gives the same entry as loaded().
Entry after(std::string_view script)
{
    Entry entry = loaded();
    for (Key key : keys(script))
        press(entry, key);
    return entry;
}

// The visible cells as letters: y, m(inus), c(oefficient), d(enominator),
// n(umerator), x, e(xponent).
QString visibleCells(const FormulaDisplay &display)
{
    // The letters stand in the index order of display.cells, and there must be at least cellCount
    // of them. After "y4/3x" the minus cell alone is hidden, so the result is "ycdnxe".
    static constexpr char letters[] = "ymcdnxe";
    QString shown;
    for (int i = 0; i < cellCount; ++i)
        if (display.cells[i].visible)
            shown += QLatin1Char(letters[i]);
    return shown;
}

// "1" for the integer 1, "'4'" for the text "4".
QString bunboShown(const Bunbo &bunbo)
{
    // get_if yields null when the variant holds another type, so the tests fall through in turn.
    // The quotes matter: they keep the integer 1 apart from the text "1", which a plain number
    // would hide.
    if (const int *number = std::get_if<int>(&bunbo))
        return QString::number(*number);
    if (const std::string *text = std::get_if<std::string>(&bunbo))
        return QStringLiteral("'%1'").arg(QString::fromStdString(*text));
    return QStringLiteral("empty");
}

QString caption(const Entry &entry, Cell cell) { return QString::fromStdString(entry.display[cell].caption); }

} // namespace

class KeypadTest : public QObject {
    Q_OBJECT
private slots:
    // Fixes the start values that the table test relies on for step 0. The status line here has no
    // "clear" at its end, which is how a loaded entry differs from a cleared one.
    void loadSetsStartState()
    {
        const Entry entry = loaded();
        QCOMPARE(entry.state.step, 0);
        QCOMPARE(entry.state.flag, 0);
        QCOMPARE(entry.state.bunshi, 1);
        QCOMPARE(bunboShown(entry.state.bunbo), QStringLiteral("1"));
        QCOMPARE(visibleCells(entry.display), QString());
        QCOMPARE(QString::fromStdString(entry.statusLine), QStringLiteral("step:0  flag:0  bunshi:1  bunbo:1"));
    }

    // Every step against every kind of key. The prefix brings the entry to the
    // step; "-" in `next` means the key must leave the entry exactly as it was.
    void transitionTable_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("next");     // step after, or "-" for ignored
        QTest::addColumn<QString>("fields");   // flag bunshi bunbo
        QTest::addColumn<QString>("visible");  // visible cells
        QTest::addColumn<QString>("captions"); // coefficient|denominator|numerator

        // The last three members stay null in rows for ignored keys, because the test returns
        // before it would read them.
        struct Row { const char *prefix, *key, *next, *fields = nullptr, *visible = nullptr, *captions = nullptr; };
        static const Row rows[] = {
            // step 0: after load
            {"", "y", "1", "0 1 1", "y", "|－|－"},
            {"", "-", "-"}, {"", "7", "-"}, {"", "1", "-"}, {"", "/", "-"}, {"", "x", "-"},
            {"", "c", "0", "0 1 1", "", "|－|－"},
            // step 1
            {"y", "y", "1", "0 1 1", "y", "|－|－"},
            {"y", "-", "2", "0 1 1", "ym", "|－|－"},
            {"y", "7", "3", "0 7 1", "yc", "7|－|－"},
            {"y", "1", "-"}, {"y", "/", "-"},
            {"y", "x", "6", "0 1 1", "yxe", "|－|－"},
            {"y", "c", "0", "0 1 1", "", "|－|－"},
            // step 2
            {"y-", "y", "1", "0 1 1", "y", "|－|－"},
            {"y-", "-", "-"},
            {"y-", "7", "3", "0 7 1", "ymc", "7|－|－"},
            {"y-", "1", "-"}, {"y-", "/", "-"},
            {"y-", "x", "6", "0 1 1", "ymxe", "|－|－"},
            {"y-", "c", "0", "0 1 1", "", "|－|－"},
            // step 3
            {"y4", "y", "1", "0 1 1", "y", "|－|－"},
            {"y4", "-", "-"}, {"y4", "7", "-"}, {"y4", "1", "-"},
            {"y4", "/", "4", "1 1 '4'", "ycd", "－|4|－"},
            {"y4", "x", "6", "0 4 1", "ycxe", "4|－|－"},
            {"y4", "c", "0", "0 1 1", "", "|－|－"},
            // step 4
            {"y4/", "y", "1", "0 1 1", "y", "|4|－"},
            {"y4/", "-", "-"},
            {"y4/", "7", "5", "1 7 '4'", "ycdn", "－|4|7"},
            {"y4/", "1", "5", "1 1 '4'", "ycdn", "－|4|1"},
            {"y4/", "/", "-"},
            {"y4/", "x", "-"}, // no numerator yet: the formula is not complete
            {"y4/", "c", "0", "0 1 1", "", "|4|－"},
            // step 5
            {"y4/3", "y", "1", "0 1 1", "y", "|4|3"},
            {"y4/3", "-", "-"}, {"y4/3", "7", "-"}, {"y4/3", "1", "-"}, {"y4/3", "/", "-"},
            {"y4/3", "x", "6", "1 3 '4'", "ycdnxe", "－|4|3"},
            {"y4/3", "c", "0", "0 1 1", "", "|4|3"},
            // step 6
            {"y4x", "y", "1", "0 1 1", "y", "|－|－"}, // exponent hidden too
            {"y4x", "-", "-"}, {"y4x", "7", "-"}, {"y4x", "1", "-"}, {"y4x", "/", "-"},
            {"y4x", "x", "6", "0 4 1", "ycxe", "4|－|－"},
            {"y4x", "c", "0", "0 1 1", "", "|－|－"},
        };
        // The step in the row name is found by replaying the prefix, not typed in, so a prefix
        // that stops short of its step shows in the name. Each step has one prefix and lists a key
        // once, which keeps the names distinct.
        for (const Row &row : rows)
            QTest::addRow("step %d, key %s", after(row.prefix).state.step, row.key)
                << QString::fromUtf8(row.prefix) << QString::fromUtf8(row.key) << QString::fromUtf8(row.next)
                << QString::fromUtf8(row.fields ? row.fields : "") << QString::fromUtf8(row.visible ? row.visible : "")
                << QString::fromUtf8(row.captions ? row.captions : "");
    }
    void transitionTable()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, key);
        QFETCH(QString, next);
        QFETCH(QString, fields);
        QFETCH(QString, visible);
        QFETCH(QString, captions);

        // Kept untouched, because press works in place and an ignored key can only be proved
        // against the earlier entry.
        const Entry before = after(prefix.toStdString());
        Entry entry = before;
        const Key pressed = keys(key.toStdString()).front();
        const SurfaceAction action = press(entry, pressed);

        // Clear asks for a fresh grid from every step, step 0 included. The graph key is not in
        // the table, so the rest must return None.
        QCOMPARE(action, pressed == Key::Clear ? SurfaceAction::ClearAndDrawGrid : SurfaceAction::None);
        // The whole entry is compared here, status line included, so an ignored key may not even
        // rewrite the text.
        if (next == QLatin1String("-")) {
            QVERIFY2(entry == before, "an ignored key changed the entry");
            return;
        }
        QCOMPARE(QString::number(entry.state.step), next);
        const QString shownFields = QStringLiteral("%1 %2 %3")
                                        .arg(entry.state.flag)
                                        .arg(entry.state.bunshi)
                                        .arg(bunboShown(entry.state.bunbo));
        QCOMPARE(shownFields, fields);
        QCOMPARE(visibleCells(entry.display), visible);
        QCOMPARE(caption(entry, Cell::Coefficient) + '|' + caption(entry, Cell::Denominator) + '|'
                     + caption(entry, Cell::Numerator),
                 captions);
        // The expected line is built from the row: section(' ', 2) takes the third field and
        // remove strips its quotes, so "1 3 '4'" ends in bunbo:4. After Clear the word follows the
        // number without a space, as in "bunbo:1clear".
        const QString status = QStringLiteral("step:%1  flag:%2  bunshi:%3  bunbo:%4%5")
                                   .arg(next, QString::number(entry.state.flag), QString::number(entry.state.bunshi),
                                        fields.section(' ', 2).remove('\''),
                                        pressed == Key::Clear ? QStringLiteral("clear") : QString());
        QCOMPARE(QString::fromStdString(entry.statusLine), status);
    }

    // Keys in y = -3/4 x² and checks every stop. The 4 first counts as a whole coefficient in
    // bunshi. The "/" then moves it to bunbo, puts bunshi back to 1 and sets flag to 1, and the 3
    // typed next becomes the new bunshi.
    void workedExampleMinusThreeQuarters()
    {
        Entry entry = loaded();
        struct Step { char key; int step; const char *visible; const char *status; };
        const Step road[] = {
            {'y', 1, "y", "step:1  flag:0  bunshi:1  bunbo:1"},
            {'-', 2, "ym", "step:2  flag:0  bunshi:1  bunbo:1"},
            {'4', 3, "ymc", "step:3  flag:0  bunshi:4  bunbo:1"},
            {'/', 4, "ymcd", "step:4  flag:1  bunshi:1  bunbo:4"},
            {'3', 5, "ymcdn", "step:5  flag:1  bunshi:3  bunbo:4"},
            {'x', 6, "ymcdnxe", "step:6  flag:1  bunshi:3  bunbo:4"},
        };
        for (const Step &s : road) {
            press(entry, quarvelle::testing::keyFor(s.key));
            QCOMPARE(int(entry.state.step), s.step);
            QCOMPARE(visibleCells(entry.display), QString::fromLatin1(s.visible));
            QCOMPARE(QString::fromStdString(entry.statusLine), QString::fromLatin1(s.status));
        }
        // With a fraction, the coefficient cell holds the full-width bar between numerator and
        // denominator, no longer the digit 4 it showed at step 3.
        QCOMPARE(caption(entry, Cell::Coefficient), QStringLiteral("－"));
        QCOMPARE(caption(entry, Cell::Denominator), QStringLiteral("4"));
        QCOMPARE(caption(entry, Cell::Numerator), QStringLiteral("3"));
        QCOMPARE(press(entry, Key::Graph), SurfaceAction::PlotShownFormula);
    }

    void everyDigitWritesItsOwnAsciiDigit()
    {
        // Starts at 2 because a 1 straight after "y" is ignored; the formula without a coefficient
        // already has bunshi 1. The numerator loop below starts at 1, since 1/9 needs that digit.
        for (int d = 2; d <= 9; ++d) {
            const Entry whole = after("y" + std::to_string(d));
            // The expected caption is a single byte, '0' + d, so 7 must give "7". A full-width
            // digit takes several bytes in UTF-8 and would fail.
            QCOMPARE(whole.display[Cell::Coefficient].caption, std::string(1, char('0' + d)));
            QCOMPARE(int(whole.state.bunshi), d);
        }
        for (int d = 1; d <= 9; ++d) {
            const Entry fraction = after("y9/" + std::to_string(d));
            QCOMPARE(fraction.display[Cell::Numerator].caption, std::string(1, char('0' + d)));
            QCOMPARE(int(fraction.state.bunshi), d);
        }
    }

    void graphKeyOnlyPlotsACompleteFormula()
    {
        // These scripts stop at steps 0 to 5, before "x" has completed the formula.
        for (const char *script : {"", "y", "y-", "y4", "y4/", "y4/3", "c"}) {
            Entry entry = after(script);
            const Entry before = entry;
            QCOMPARE(press(entry, Key::Graph), SurfaceAction::None);
            // State and display are compared one by one, which leaves the status line out of this
            // check.
            QVERIFY(entry.state == before.state);
            QVERIFY(entry.display == before.display);
        }
        // These end at step 6, with a bare x², a minus sign, a whole coefficient and a fraction.
        // The last has already been plotted once, so the graph key must work again on the same
        // formula.
        for (const char *script : {"yx", "y-x", "y4x", "y4/3x", "y4/3xg"}) {
            Entry entry = after(script);
            const Entry before = entry;
            QCOMPARE(press(entry, Key::Graph), SurfaceAction::PlotShownFormula);
            QVERIFY2(entry == before, "plotting must not change the entry");
        }
    }

    // "ｙ=" starts a blank formula: no stale coefficient, exponent or fraction.
    void newFormulaForgetsThePreviousOne()
    {
        // The last of these is abandoned halfway, with a denominator but no numerator, so "y" has
        // to reset unfinished entries too.
        for (const char *previous : {"y7x", "y-7x", "y4/3x", "y4/"}) {
            const Entry entry = after(std::string(previous) + "y");
            QCOMPARE(entry.display[Cell::Coefficient].caption, std::string());
            QCOMPARE(visibleCells(entry.display), QStringLiteral("y"));
            QCOMPARE(int(entry.state.flag), 0);
        }
        // Straight on to "χ2": the display shows y = x² and nothing else.
        const Entry square = after("y4/3xyx");
        // Had the fraction survived the second "y", its cells would be visible here as "ycdnxe".
        QCOMPARE(visibleCells(square.display), QStringLiteral("yxe"));
        QCOMPARE(square.display[Cell::Coefficient].caption, std::string());
    }

    void clearKeepsFractionCaptionsButHidesAll()
    {
        // Clear hides the fraction cells without emptying them, so 4 and 3 are still there to
        // read. A later "/" or digit overwrites them before they are shown again.
        const Entry once = after("y-4/3xc");
        QCOMPARE(visibleCells(once.display), QString());
        QCOMPARE(caption(once, Cell::Denominator), QStringLiteral("4"));
        QCOMPARE(caption(once, Cell::Numerator), QStringLiteral("3"));
        QCOMPARE(QString::fromStdString(once.statusLine), QStringLiteral("step:0  flag:0  bunshi:1  bunbo:1clear"));

        Entry twice = once;
        QCOMPARE(press(twice, Key::Clear), SurfaceAction::ClearAndDrawGrid);
        // Equality covers the status line, so a second Clear must not append "clear" once more.
        QVERIFY(twice == once);
    }
};

// No application object is created, as the tests touch entry data and strings but no window.
QTEST_APPLESS_MAIN(KeypadTest)
#include "keypad_test.moc"
