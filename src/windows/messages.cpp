/*
 * Tries three places in turn and stops at the first that takes the text: the process's standard
 * handle, the parent's console, a message box. Both of the first two go through writeTo, whose
 * result decides whether the next is tried.
 */
#include "messages.h"

#include "lesson/layout.h"
#include "wide.h"

#include <windows.h>

namespace quarvelle::windows {

namespace {

bool writeTo(HANDLE handle, std::string_view text)
{
    // A program without a console can hold a null or dead handle; GetFileType weeds out the dead
    // ones.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN)
        return false;
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console, which gets UTF-16 so its code page doesn't
    // matter; a pipe or file gets the UTF-8 bytes unchanged.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring line = wide(text);
        DWORD written = 0;
        return WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace

void say(Stream stream, std::string_view utf8Text)
{
    const DWORD which = stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    if (writeTo(GetStdHandle(which), utf8Text))
        return;
    // A windows program started from a console gets no handles of it: it
    // joins that console to answer there.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        const bool written = writeTo(console, utf8Text);
        if (console != INVALID_HANDLE_VALUE)
            CloseHandle(console);
        FreeConsole();
        if (written)
            return;
    }
    const std::wstring text = wide(utf8Text);
    MessageBoxW(nullptr, text.c_str(), wide(windowTitle).c_str(),
                MB_OK | (stream == Stream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

} // namespace quarvelle::windows
