#include "app/startup/display_guard.h"
#include "app/startup/toolkit_settings.h"
#include "app/window/fonts.h"
#include "app/window/form1.h"
#include "startup/command_line.h"

#include <QApplication>

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char *argv[])
{
    using namespace quarvelle;
    // Read before anything needs a display: help, version and mistakes are
    // answered on any terminal.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLine command = parseCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Action::Help:
        std::fputs(helpTold().console.c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(versionTold(QUARVELLE_VERSION).console.c_str(), stdout);
        return 0;
    case CommandLine::Action::Fail:
        std::fputs(command.error.console.c_str(), stderr);
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    const DisplayEnvironment environment = environmentOfThisProcess();
    if (const std::string problem = displayProblemBeforeStart(environment); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    goWithoutALaunchedSessionBus();
    goWithoutAnInputMethod();
    stayReachableByScreenReaders();
    guardDisplayOpening(environment);
    // The toolkit gets the program's name only: its own options are not the
    // program's, and everything else was read above.
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, argv);
    displayOpened();

    Form1 window(command.window);
    window.present();
    QApplication::setWindowIcon(window.windowIcon());
    if (!japaneseFontInstalled())
        std::fprintf(stderr, "%s\n", missingJapaneseFontMessage);
    return QApplication::exec();
}
