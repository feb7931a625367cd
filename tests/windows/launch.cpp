// Runs a command line as deployment tools run an installer or the entry's
// QuietUninstallString: CreateProcessW with no shell in between, waited for,
// its whole exit status printed (Wine's own keeps only the low 8 bits). And
// holds a file open as a virus scanner may: reading, sharing reading and
// writing but not deleting, so that it cannot be renamed or deleted.
//
//     launch run FILE               (FILE: the command line in UTF-8)
//     launch entry HKCU|HKLM        (the Quarvelle entry's QuietUninstallString)
//     launch hold FILE SECONDS      (created if missing; prints "held")
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::wstring wide(const std::string &bytes)
{
    std::wstring text(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), text.data(), int(text.size()));
    return text;
}

int run(std::wstring command)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "launch: cannot start (%lu)\n", GetLastError());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("status %lu\n", status);
    return 0;
}

int runFile(const wchar_t *path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (!file)
        return 1;
    std::string line = bytes.str();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return run(wide(line));
}

int runEntry(const std::wstring &root)
{
    const HKEY key = root == L"HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    wchar_t value[4096] = {};
    DWORD size = sizeof(value) - sizeof(wchar_t);
    if (RegGetValueW(key, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quarvelle",
                     L"QuietUninstallString", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        std::fprintf(stderr, "launch: no QuietUninstallString\n");
        return 1;
    }
    return run(value);
}

int hold(const wchar_t *path, const wchar_t *seconds)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(DWORD(_wtoi(seconds)) * 1000);
    CloseHandle(file);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"run" && argc == 3)
        return runFile(argv[2]);
    if (what == L"entry" && argc == 3)
        return runEntry(argv[2]);
    if (what == L"hold" && argc == 4)
        return hold(argv[2], argv[3]);
    std::fprintf(stderr, "usage: launch run FILE | entry HKCU|HKLM | hold FILE SECONDS\n");
    return 2;
}
