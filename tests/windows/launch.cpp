// Runs a command line as deployment tools run an installer or the entry's
// QuietUninstallString: CreateProcessW with no shell in between, waited for,
// its whole exit status printed (Wine's own keeps only the low 8 bits). And
// holds a file open as a virus scanner may: reading, sharing reading and
// writing but not deleting, so that it cannot be renamed or deleted. And,
// copied as uninstall.exe, a stand-in that only leaves a file "ran" beside
// itself, to show whether anything started it.
//
//     launch run FILE               (FILE: the command line in UTF-8)
//     launch entry HKCU|HKLM        (the Quarvelle entry's QuietUninstallString)
//     launch value HKCU|HKLM NAME   (a value of that entry, in UTF-8)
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

bool entryValue(const std::wstring &root, const wchar_t *name, std::wstring &value)
{
    const HKEY key = root == L"HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    value.assign(4096, L'\0');
    DWORD size = DWORD((value.size() - 1) * sizeof(wchar_t));
    if (RegGetValueW(key, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quarvelle", name, RRF_RT_REG_SZ,
                     nullptr, value.data(), &size)
        != ERROR_SUCCESS) {
        std::fprintf(stderr, "launch: no value %ls\n", name);
        return false;
    }
    value.resize(wcslen(value.c_str()));
    return true;
}

int printValue(const std::wstring &root, const wchar_t *name)
{
    std::wstring value;
    if (!entryValue(root, name, value))
        return 1;
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, value.data(), int(value.size()), nullptr, 0, nullptr, nullptr),
                      0);
    WideCharToMultiByte(CP_UTF8, 0, value.data(), int(value.size()), bytes.data(), int(bytes.size()), nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
}

int runEntry(const std::wstring &root)
{
    std::wstring command;
    return entryValue(root, L"QuietUninstallString", command) ? run(command) : 1;
}

// The stand-in: a file named "ran" beside the program.
int standIn()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring mark(path);
    mark.resize(mark.find_last_of(L'\\') + 1);
    mark += L"ran";
    CloseHandle(CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    return 0;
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
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring name(self);
    if (_wcsicmp(name.substr(name.find_last_of(L'\\') + 1).c_str(), L"uninstall.exe") == 0)
        return standIn();
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"run" && argc == 3)
        return runFile(argv[2]);
    if (what == L"entry" && argc == 3)
        return runEntry(argv[2]);
    if (what == L"value" && argc == 4)
        return printValue(argv[2], argv[3]);
    if (what == L"hold" && argc == 4)
        return hold(argv[2], argv[3]);
    std::fprintf(stderr, "usage: launch run FILE | entry HKCU|HKLM | value HKCU|HKLM NAME | hold FILE SECONDS\n");
    return 2;
}
