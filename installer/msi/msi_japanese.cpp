// Puts the Japanese names and messages into an MSI that Debian's wixl made
// with ASCII only, through Windows' own msi.dll (Wine's, at build time):
// the database's code page set to 932, then one SQL statement per line of a
// UTF-8 file, the summary information made the same on every build, and the
// whole committed. Any step that fails ends the program with status 1 and
// the step named; the file is then not committed.
//
//   msi_japanese.exe DATABASE SQL_FILE PACKAGE_CODE UNIX_TIME
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#include <objbase.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool failed(UINT status, const wchar_t *step)
{
    if (status == ERROR_SUCCESS)
        return false;
    std::fwprintf(stderr, L"msi_japanese: %ls failed (%u)\n", step, status);
    return true;
}

std::wstring wide(const std::string &utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    if (length <= 0 && !utf8.empty())
        return {};
    std::wstring out(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), out.data(), length);
    return out;
}

// The code page is set by importing the table of that name from a file.
bool setCodePage(MSIHANDLE database)
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length > MAX_PATH) {
        std::fwprintf(stderr, L"msi_japanese: no temporary folder\n");
        return false;
    }
    const std::wstring name = L"quarvelle-codepage-" + std::to_wstring(GetCurrentProcessId()) + L".idt";
    const std::wstring path = std::wstring(folder) + name;
    std::ofstream idt(std::filesystem::path(path), std::ios::binary);
    idt << "\r\n\r\n932\t_ForceCodepage\r\n";
    idt.close();
    if (!idt) {
        std::fwprintf(stderr, L"msi_japanese: cannot write %ls\n", path.c_str());
        return false;
    }
    const UINT status = MsiDatabaseImportW(database, folder, name.c_str());
    DeleteFileW(path.c_str());
    return !failed(status, L"setting code page 932");
}

bool runStatements(MSIHANDLE database, const wchar_t *sqlPath)
{
    std::ifstream file(std::filesystem::path(sqlPath), std::ios::binary);
    if (!file) {
        std::fwprintf(stderr, L"msi_japanese: cannot read %ls\n", sqlPath);
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.rfind("--", 0) == 0)
            continue;
        const std::wstring statement = wide(line);
        if (statement.empty()) {
            std::fwprintf(stderr, L"msi_japanese: not UTF-8: %hs\n", line.c_str());
            return false;
        }
        MSIHANDLE view = 0;
        if (failed(MsiDatabaseOpenViewW(database, statement.c_str(), &view), statement.c_str()))
            return false;
        const UINT status = MsiViewExecute(view, 0);
        MsiViewClose(view);
        MsiCloseHandle(view);
        if (failed(status, statement.c_str()))
            return false;
    }
    return true;
}

// The package code of these contents and the source's date, instead of the
// random code and the build's clock wixl wrote, and a title naming the
// program instead of wixl's "Installation Database" (in ASCII: msitools, as
// IT may read the file with, cannot read Japanese there).
bool setSummary(MSIHANDLE database, const wchar_t *packageCode, long long unixTime)
{
    MSIHANDLE summary = 0;
    if (failed(MsiGetSummaryInformationW(database, nullptr, 20, &summary), L"opening the summary information"))
        return false;
    const ULONGLONG ticks = (ULONGLONG(unixTime) + 11644473600ULL) * 10000000ULL;
    FILETIME time{DWORD(ticks & 0xffffffffu), DWORD(ticks >> 32)};
    const bool done =
        !failed(MsiSummaryInfoSetPropertyW(summary, PID_CODEPAGE, VT_I2, 932, nullptr, nullptr), L"summary code page")
        && !failed(MsiSummaryInfoSetPropertyW(summary, PIDSI_TITLE, VT_LPSTR, 0, nullptr, L"Quarvelle Installer"),
                   L"summary title")
        && !failed(MsiSummaryInfoSetPropertyW(summary, PIDSI_TEMPLATE, VT_LPSTR, 0, nullptr, L"x64;1041"),
                   L"summary template")
        && !failed(MsiSummaryInfoSetPropertyW(summary, PIDSI_REVNUMBER, VT_LPSTR, 0, nullptr, packageCode),
                   L"package code")
        && !failed(MsiSummaryInfoSetPropertyW(summary, PIDSI_CREATE_DTM, VT_FILETIME, 0, &time, nullptr),
                   L"creation time")
        && !failed(MsiSummaryInfoSetPropertyW(summary, PIDSI_LASTSAVE_DTM, VT_FILETIME, 0, &time, nullptr),
                   L"save time")
        && !failed(MsiSummaryInfoPersist(summary), L"writing the summary information");
    MsiCloseHandle(summary);
    return done;
}

// The committed file still holds, in sectors no longer used, what wixl
// wrote (its random package code, its clock): copied into a fresh compound
// file, only what is used remains.
bool rewriteCompact(const wchar_t *path)
{
    const std::wstring fresh = std::wstring(path) + L".compact";
    IStorage *source = nullptr;
    IStorage *target = nullptr;
    STATSTG stat{};
    HRESULT result = StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &source);
    if (SUCCEEDED(result))
        result = source->Stat(&stat, STATFLAG_NONAME);
    if (SUCCEEDED(result))
        result = StgCreateDocfile(fresh.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, &target);
    if (SUCCEEDED(result))
        result = source->CopyTo(0, nullptr, nullptr, target);
    if (SUCCEEDED(result))
        result = target->SetClass(stat.clsid);
    if (SUCCEEDED(result))
        result = target->Commit(STGC_DEFAULT);
    if (target)
        target->Release();
    if (source)
        source->Release();
    if (SUCCEEDED(result) && !MoveFileExW(fresh.c_str(), path, MOVEFILE_REPLACE_EXISTING))
        result = HRESULT_FROM_WIN32(GetLastError());
    if (FAILED(result)) {
        DeleteFileW(fresh.c_str());
        std::fwprintf(stderr, L"msi_japanese: rewriting the file failed (0x%08lx)\n",
                      static_cast<unsigned long>(result));
        return false;
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 5) {
        std::fwprintf(stderr, L"usage: msi_japanese DATABASE SQL_FILE PACKAGE_CODE UNIX_TIME\n");
        return 2;
    }
    MSIHANDLE database = 0;
    if (failed(MsiOpenDatabaseW(argv[1], MSIDBOPEN_TRANSACT, &database), L"opening the database"))
        return 1;
    const bool done = setCodePage(database) && runStatements(database, argv[2])
        && setSummary(database, argv[3], std::wcstoll(argv[4], nullptr, 10))
        && !failed(MsiDatabaseCommit(database), L"committing");
    MsiCloseHandle(database);
    return done && rewriteCompact(argv[1]) ? 0 : 1;
}
