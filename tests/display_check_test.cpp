// Which platform the toolkit tries first, when the environment lacks the
// display it needs, and the one line said for each failure.
#include "app/startup/display_check.h"
#if defined(__unix__)
#include "app/startup/held_back_standard_error.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#endif

#include <QTest>

using namespace quarvelle;

namespace {

// A working X11 session for the start failure tests, which change one field where they need to.
// The values are positional, in the same order as the columns of the table below.
DisplayEnvironment x11Desktop() { return {"", ":0", "", "x11", "XFCE:xfce", "xcb"}; }

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// its namesake, which then runs once per row. The first tests compare text made from plain values;
// the last one redirects the process's own standard error and has to put it back.
class DisplayCheckTest : public QObject {
    Q_OBJECT

private slots:
    void platformAndMissingDisplay_data()
    {
        QTest::addColumn<QString>("qpaPlatform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("desktops");
        QTest::addColumn<QString>("defaultPlatform");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("missing"); // a part of the line, or empty

        // A row of the table a line, not a literal a line.
        // clang-format off
        QTest::newRow("X11 desktop") << "" << ":0" << "" << "x11" << "" << "xcb" << "xcb" << "";
        QTest::newRow("nothing named") << "" << "" << "" << "" << "" << "xcb" << "xcb" << "DISPLAY is not set;";
        QTest::newRow("X11 asked for, none named") << "xcb" << "" << "" << "" << "" << "xcb" << "xcb"
                                                   << "DISPLAY is not set;";
        QTest::newRow("X11 with options") << "xcb:nograb" << ":1" << "" << "" << "" << "xcb" << "xcb" << "";
        // A Wayland display alone does not change the first choice: without a session type of
        // wayland the default xcb is still tried, so DISPLAY is missed and the line points to the
        // other platform.
        QTest::newRow("only Wayland named") << "" << "" << "wayland-0" << "" << "" << "xcb" << "xcb"
                                            << "QT_QPA_PLATFORM=wayland";
        QTest::newRow("Wayland session") << "" << "" << "wayland-0" << "wayland" << "KDE:plasma" << "xcb"
                                         << "wayland" << "";
        // The same Wayland session as above but for the desktop: GNOME keeps the default xcb, and
        // DISPLAY is set here, so nothing is missing.
        QTest::newRow("Wayland session of GNOME") << "" << ":0" << "wayland-0" << "wayland" << "GNOME:gnome"
                                                  << "xcb" << "xcb" << "";
        QTest::newRow("off screen") << "offscreen" << "" << "" << "" << "" << "xcb" << "offscreen" << "";
        QTest::newRow("VNC") << "vnc:size=800x600" << "" << "" << "" << "" << "xcb" << "vnc" << "";
        QTest::newRow("framebuffer") << "eglfs" << "" << "" << "" << "" << "xcb" << "eglfs" << "";
        // The first name in the list is the one tried first. No line is expected even though
        // neither display is named.
        QTest::newRow("fallback list") << "wayland;xcb" << "" << "" << "" << "" << "xcb" << "wayland" << "";
        // With no default platform, an environment without a display is no failure.
        QTest::newRow("Windows or macOS") << "" << "" << "" << "" << "" << "" << "" << "";
        // clang-format on
    }
    void platformAndMissingDisplay()
    {
        QFETCH(QString, qpaPlatform);
        QFETCH(QString, display);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, sessionType);
        QFETCH(QString, desktops);
        QFETCH(QString, defaultPlatform);
        QFETCH(QString, first);
        QFETCH(QString, missing);
        // The six fields are strings filled by position, so a swapped pair would still compile and
        // merely test the wrong thing.
        const DisplayEnvironment env{qpaPlatform.toStdString(), display.toStdString(),  waylandDisplay.toStdString(),
                                     sessionType.toStdString(), desktops.toStdString(), defaultPlatform.toStdString()};
        QCOMPARE(QString::fromStdString(firstPlatform(env)), first);
        const QString line = QString::fromStdString(missingDisplay(env));
        // An empty column demands an empty line, not just one without a certain word; otherwise a
        // needless complaint would pass.
        if (missing.isEmpty()) {
            QCOMPARE(line, QString());
        } else {
            QVERIFY2(line.startsWith("quarvelle: no display to open the window on: "), qPrintable(line));
            QVERIFY2(line.contains(missing), qPrintable(line));
            QVERIFY(!line.contains('\n'));
        }
    }

    void xAnswersSaidInOneLine()
    {
        QCOMPARE(xProblem(XAnswer::accepted, ":0", ""), std::string());
        const std::string nothing = xProblem(XAnswer::nothingListening, ":7", "");
        QVERIFY(nothing.find("no X server is listening at DISPLAY=:7;") != std::string::npos);
        const std::string refused =
            xProblem(XAnswer::refused, ":7", "Authorization required, but no authorization protocol specified");
        QVERIFY(refused.find("the X server at DISPLAY=:7 refused the connection (Authorization required, but no "
                             "authorization protocol specified)")
                != std::string::npos);
        QVERIFY(refused.find("XAUTHORITY") != std::string::npos);
        QVERIFY(xProblem(XAnswer::notADisplayName, "x", "").find("DISPLAY=x is not an X display name")
                != std::string::npos);
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // the prefix.
        for (const std::string &line : {nothing, refused})
            QVERIFY(line.rfind("quarvelle: ", 0) == 0 && line.find('\n') == std::string::npos);
    }

    // What the toolkit says when its platform fails, as Qt 6 words it.
    void toolkitFailuresSaidInOneLine()
    {
        const std::string available =
            "This application failed to start because no Qt platform plugin could be initialized. Reinstalling "
            "the application may fix this problem.\n\nAvailable platform plugins are: minimal, linuxfb, "
            "offscreen, xcb, eglfs, vnc.\n";
        DisplayEnvironment misspelt = x11Desktop();
        misspelt.qpaPlatform = "xcbb";
        // The platforms come back sorted by name, although the toolkit lists minimal first, and
        // the misspelt name is reported with the variable it came from.
        QCOMPARE(startFailure({"Could not find the Qt platform plugin \"xcbb\" in \"\"", available}, misspelt),
                 std::string("quarvelle: no such platform \"xcbb\" (QT_QPA_PLATFORM); the platforms here: eglfs, "
                             "linuxfb, minimal, offscreen, vnc, xcb"));
        // The specific cause, the first of the three messages, is the one told; the general ones
        // after it are dropped.
        QCOMPARE(startFailure({"could not connect to display :0",
                               "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
                               available},
                              x11Desktop()),
                 std::string("quarvelle: could not start on the platform \"xcb\": could not connect to display :0"));
        // With nothing but the general message to go on, the wording is left open, but its line
        // breaks must not come through.
        QCOMPARE(startFailure({available}, x11Desktop()).find('\n'), std::string::npos);
    }

#if defined(__unix__)
    // What libraries write to descriptor 2 while it is held back stays off
    // standard error and is given back whole, more of it than a pipe holds
    // (the writer must not block); afterwards standard error is itself again.
    void standardErrorHeldBackAndGivenBack()
    {
        // A writable array, because mkstemp puts the chosen name in place of the X's.
        char path[] = "/tmp/quarvelle-stderr-XXXXXX";
        const int file = mkstemp(path);
        QVERIFY(file >= 0);
        // The open descriptor keeps the file alive, and nothing is left in /tmp however the test
        // ends.
        unlink(path);
        const int original = dup(STDERR_FILENO);
        // From here standard error is the file, so whatever slips past the holder can be read
        // back. This has to come before the holder is made, which is to restore this file and not
        // the original.
        dup2(file, STDERR_FILENO);

        std::string written;
        HeldBackStandardError held;
        // About 1,005 bytes a line, so some 100 KB in all, against the 64 KiB a Linux pipe holds
        // by default.
        for (int i = 0; i < 100; ++i) {
            const std::string line = std::to_string(i) + ": " + std::string(1000, 'x') + "\n";
            QCOMPARE(write(STDERR_FILENO, line.data(), line.size()), static_cast<ssize_t>(line.size()));
            written += line;
        }
        std::fputs("and through stdio\n", stderr);
        written += "and through stdio\n";
        const std::string given = held.release();
        QCOMPARE(held.release(), std::string()); // once only
        std::fputs("after\n", stderr);

        // The original goes back before the results are compared, so a failed comparison below
        // cannot leave standard error redirected.
        dup2(original, STDERR_FILENO);
        close(original);
        std::string onStandardError(64, '\0');
        // pread starts at offset 0 whatever the writes did to the file position. A failure gives
        // −1, which is raised to 0 before it becomes a size.
        onStandardError.resize(std::max<ssize_t>(0, pread(file, onStandardError.data(), onStandardError.size(), 0)));
        close(file);
        // Sizes first, then a plain check of equality, so that a mismatch does not print 100 KB of
        // text.
        QCOMPARE(given.size(), written.size());
        QVERIFY(given == written);
        QCOMPARE(onStandardError, std::string("after\n"));
    }
#endif
};

QTEST_MAIN(DisplayCheckTest)
#include "display_check_test.moc"
