#include "main_window.h"
#include "messages.h"
#include "startup/command_line.h"
#include "wide.h"

#include <windows.h>
#include <imm.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

// The C runtime's own split of the wide command line: the shell's would load
// shell32.dll at every start for this alone.
std::vector<std::string> argumentsAfterTheProgram()
{
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i)
        arguments.push_back(quarvelle::windows::utf8(__wargv[i]));
    return arguments;
}

std::string systemReason(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring reason = length ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L' ' || reason.back() == L'.'))
        reason.pop_back();
    return quarvelle::windows::utf8(reason);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    using namespace quarvelle;
    using windows::say;
    using windows::Stream;
    // Read before any window is made: help, version and mistakes are
    // answered without one.
    const std::vector<std::string> owned = argumentsAfterTheProgram();
    const std::vector<std::string_view> arguments(owned.begin(), owned.end());
    const CommandLine command = parseCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Action::Help:
        say(Stream::Output, helpTold());
        return 0;
    case CommandLine::Action::Version:
        say(Stream::Output, versionTold(QUARVELLE_VERSION));
        return 0;
    case CommandLine::Action::Fail:
        say(Stream::Error, command.error);
        return 2;
    case CommandLine::Action::Run:
        break;
    }

    // No part of the window takes text: without an input method no IME
    // window is made (nor COM started for it) before the first frame, and a
    // key typed with the Japanese IME on never opens a composition window.
    ImmDisableIME(static_cast<DWORD>(-1));
    windows::MainWindow window(command.window);
    if (!window.open(instance, show)) {
        say(Stream::Error, cannotOpenTold(systemReason(GetLastError())));
        return 1;
    }
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        window.watchInput(message);
        if (window.takeKeyboard(message) || IsDialogMessageW(window.handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
