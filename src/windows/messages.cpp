/*
 * Text goes to the first place that takes it: the process's own standard stream, then the parent
 * process's console, and for say() a message box after both. writeTo() serves both kinds of
 * handle, and its result drives the fallback, so a failed write moves on too.
 */
#include "messages.h"

#include "lesson/layout.h"
#include "wide.h"

#include <windows.h>

namespace quarvelle::windows {

namespace {

bool writeTo(HANDLE handle, std::string_view text)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN)
        return false;
    DWORD mode = 0;
    // GetConsoleMode() succeeds for a console handle alone. A console gets UTF-16, which shows
    // Japanese whatever its code page; a pipe or file gets the UTF-8 bytes unchanged.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring line = wide(text);
        DWORD written = 0;
        return WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// True when the text reached a stream or a console.
bool writeToConsole(Stream stream, std::string_view utf8Text)
{
    const DWORD which = stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    if (writeTo(GetStdHandle(which), utf8Text))
        return true;
    // A windows program started from a console gets no handles of it: it
    // joins that console to answer there.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // A failed open needs no check here, since writeTo() turns away INVALID_HANDLE_VALUE.
    const bool written = writeTo(console, utf8Text);
    if (console != INVALID_HANDLE_VALUE)
        CloseHandle(console);
    FreeConsole();
    return written;
}

} // namespace

void say(Stream stream, const Told &told)
{
    if (writeToConsole(stream, told.console))
        return;
    const std::wstring text = wide(told.box);
    MessageBoxW(nullptr, text.c_str(), wide(windowTitle).c_str(),
                MB_OK | (stream == Stream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

void sayOnConsole(std::string_view line) { writeToConsole(Stream::Error, line); }

} // namespace quarvelle::windows
