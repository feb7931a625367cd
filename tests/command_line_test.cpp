/*
 * Feeds argument lists to parseCommandLine and compares each result as a whole with an expected
 * CommandLine. The cases are rows of a Qt Test table: parses_data fills it, and parses runs once
 * for each row, fetching the columns by name. The helpers run and fail build the two commonest
 * expectations, and toString makes a mismatch readable. Error texts are compared word for word, so
 * changing a message in the parser means changing its rows here. A last test looks for the options
 * in the usage text.
 */
#include "startup/command_line.h"

#include <QTest>

#include <string>
#include <vector>

using namespace quarvelle;

namespace {

using Action = CommandLine::Action;

// Turns Qt's strings into the string views the parser takes.
CommandLine parse(const QStringList &arguments)
{
    std::vector<std::string> owned;
    for (const QString &a : arguments)
        owned.push_back(a.toStdString());
    // The views point into `owned`, so they are made only once it is complete. A push_back after
    // this could move the strings and leave the views dangling.
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    return parseCommandLine(views);
}

CommandLine run(WindowOptions window) { return {Action::Run, window, {}}; }
// Default window options stand beside the message: a failed parse is not expected to hand on
// options read before the mistake.
CommandLine fail(const char *message) { return {Action::Fail, {}, message}; }

} // namespace

// QVariant carries the table's values, so a CommandLine column needs this declaration. It has to
// stand outside any namespace and before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(quarvelle::CommandLine)

namespace QTest {
// QCOMPARE picks up this specialization to print both sides when they differ.
template <> char *toString(const CommandLine &c)
{
    // Qt Test frees the returned text with delete[], and the UTF-8 buffer dies at the end of this
    // statement, so qstrdup makes a copy to hand over. With 17 significant digits two different
    // scales never print alike.
    return qstrdup(QStringLiteral("action %1, fullScreen %2, scale %3, error \"%4\"")
                       .arg(int(c.action))
                       .arg(c.window.fullScreen)
                       .arg(c.window.scale, 0, 'g', 17)
                       .arg(QString::fromStdString(c.error))
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void parses_data()
    {
        // The column names must match the variable names in the QFETCH lines of parses().
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine>("expected");

        // What starts the window.
        QTest::newRow("nothing: the plain window") << QStringList{} << run({});
        QTest::newRow("full screen") << QStringList{"--full-screen"} << run({true, 1});
        QTest::newRow("scale, value apart") << QStringList{"--scale", "2"} << run({false, 2});
        QTest::newRow("scale, value attached") << QStringList{"--scale=1.5"} << run({false, 1.5});
        QTest::newRow("scale at the low end") << QStringList{"--scale", "1"} << run({false, 1});
        QTest::newRow("scale at the high end") << QStringList{"--scale=4.0"} << run({false, 4});
        QTest::newRow("several fraction digits") << QStringList{"--scale", "1.125"} << run({false, 1.125});
        QTest::newRow("leading zeros") << QStringList{"--scale", "002.50"} << run({false, 2.5});
        // The final 1 stands some 400 places after the point, far below what a double can tell
        // apart, so the value must come out as exactly 1.5 and not be refused for its length.
        QTest::newRow("more digits than a double holds")
            << QStringList{"--scale", "0001.5" + QString(400, '0') + "1"} << run({false, 1.5});
        // Attached and separate values share one setting, so 2 replaces the earlier 3.
        QTest::newRow("the last scale counts") << QStringList{"--scale", "3", "--scale=2"} << run({false, 2});
        QTest::newRow("full screen twice") << QStringList{"--full-screen", "--full-screen"} << run({true, 1});

        // Answered at once, whatever follows.
        QTest::newRow("help") << QStringList{"--help"} << CommandLine{Action::Help, {}, {}};
        QTest::newRow("version") << QStringList{"--version"} << CommandLine{Action::Version, {}, {}};
        // Reading stops at --help, so the unknown option behind it is never reported.
        QTest::newRow("help before a mistake") << QStringList{"--help", "--bogus"} << CommandLine{Action::Help, {}, {}};
        // The scale of 2 read before --version is not expected in the result, which has default
        // window options.
        QTest::newRow("version after options") << QStringList{"--scale", "2", "--version"}
                                               << CommandLine{Action::Version, {}, {}};

        // Mistakes, in one line each; the first one found is the one told.
        QTest::newRow("unknown option") << QStringList{"--fullscreen"}
                                        << fail("quarvelle: unknown option '--fullscreen' (see quarvelle --help)");
        QTest::newRow("short option") << QStringList{"-h"}
                                      << fail("quarvelle: unknown option '-h' (see quarvelle --help)");
        QTest::newRow("toolkit option") << QStringList{"-platform", "offscreen"}
                                        << fail("quarvelle: unknown option '-platform' (see quarvelle --help)");
        QTest::newRow("bare double dash") << QStringList{"--"}
                                          << fail("quarvelle: unknown option '--' (see quarvelle --help)");
        QTest::newRow("a word") << QStringList{"lesson"}
                                << fail("quarvelle: unexpected argument 'lesson' (see quarvelle --help)");
        // A single dash counts as a word, while the double dash above counts as an unknown option.
        QTest::newRow("a lone dash") << QStringList{"-"}
                                     << fail("quarvelle: unexpected argument '-' (see quarvelle --help)");
        QTest::newRow("mistake before help") << QStringList{"--bogus", "--help"}
                                             << fail("quarvelle: unknown option '--bogus' (see quarvelle --help)");
        // With no argument left to quote, the message ends after the range. An empty value,
        // further down, is quoted as ''.
        QTest::newRow("scale without a value") << QStringList{"--scale"}
                                               << fail("quarvelle: --scale needs a number from 1 to 4");
        QTest::newRow("flag with a value") << QStringList{"--full-screen=yes"}
                                           << fail("quarvelle: --full-screen takes no value");
        QTest::newRow("help with a value") << QStringList{"--help=all"} << fail("quarvelle: --help takes no value");
        // Each option is valid alone, and it is the pair that is refused.
        QTest::newRow("full screen and a scale")
            << QStringList{"--scale", "2", "--full-screen"}
            << fail("quarvelle: --full-screen and --scale cannot be used together: the full screen sets its own scale");

        // Values that are not a number from 1 to 4 in plain decimals: the
        // locale's decimal comma included, so that the same command means the
        // same thing on every machine.
        const char *badScales[] = {"0.99", "4.01", "5", "0", "1,5", "abc", "", "1.", ".5", "-2", "+2",
                                   "1e0", "2x", " 2", "1.5.2", "nan", "inf", "--full-screen",
                                   "40000000000000000000000000000000000000000000000000000000000000000000000000"};
        // "0.99" and "4.01" lie just outside the range, and "1.", ".5" and "1e0" are numbers in a
        // form that is not accepted. "--full-screen" shows that the argument after --scale is
        // taken as its value even when it looks like an option.
        for (const char *value : badScales)
            QTest::addRow("bad scale '%s'", value)
                << QStringList{"--scale", value}
                << fail(("quarvelle: --scale needs a number from 1 to 4, not '" + std::string(value) + "'").c_str());
        QTest::newRow("bad attached scale") << QStringList{"--scale=0.5"}
                                            << fail("quarvelle: --scale needs a number from 1 to 4, not '0.5'");
        QTest::newRow("empty attached scale") << QStringList{"--scale="}
                                              << fail("quarvelle: --scale needs a number from 1 to 4, not ''");
    }
    void parses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine, expected);
        QCOMPARE(parse(arguments), expected);
    }

    void usageNamesEveryOption()
    {
        // "--scale N" includes the placeholder, so the usage must also show that the option takes
        // a value.
        for (const char *option : {"--full-screen", "--scale N", "--help", "--version"})
            QVERIFY2(usage.find(option) != std::string_view::npos, option);
    }
};

// No application object is created, as the parser works on plain strings.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
