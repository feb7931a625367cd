// Reads the program's window from another process, as a screen reader or a
// user's eye would: geometry and style, what MSAA (oleacc) tells of each
// control, and the icons and version information in an executable; and a
// program started as a double click starts it, with no console and no
// standard streams, its message box read and answered.
//
//     window_probe geometry | accessible | rows | close | icons EXE | version EXE | message EXE [ARGUMENT...]
//                  | hold FILE SECONDS
//                  | pointer down|update|up ID DOWN_X DOWN_Y X Y
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring &text)
{
    // WideCharToMultiByte fails on a length of zero, so empty text is answered before it is
    // called.
    if (text.empty())
        return {};
    // The first call has no buffer and only returns the number of bytes needed; the second fills
    // them. The explicit length means no terminator is counted, so none ends up inside the string.
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr), 0);
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), int(bytes.size()), nullptr, nullptr);
    return bytes;
}

// Takes ownership of the BSTR: it is copied by its stored length and then freed, so the caller
// must not use it again. Null gives an empty string, and SysFreeString accepts null.
std::wstring taken(BSTR text)
{
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

// Looks the window up by its class name, whatever its title; null when there is none, which the
// callers turn into exit code 1.
HWND programWindow() { return FindWindowW(L"Quarvelle", nullptr); }

int geometry()
{
    HWND window = programWindow();
    if (!window)
        return 1;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    std::printf("title %s\n", utf8(title).c_str());
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::printf("style maximize %d resizable %d popup %d\n", (style & WS_MAXIMIZEBOX) != 0,
                (style & WS_THICKFRAME) != 0, (style & WS_POPUP) != 0);
    std::printf("dpi %u\n", GetDpiForWindow(window));
    RECT frame{};
    GetWindowRect(window, &frame);
    std::printf("window %ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT &work = monitor.rcWork;
    std::printf("work %ld %ld %ld %ld\n", work.left, work.top, work.right - work.left, work.bottom - work.top);
    return 0;
}

// Every control in the order the dialog manager and screen readers walk them.
int accessible()
{
    HWND window = programWindow();
    if (!window)
        return 1;
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    // The focus belongs to the thread that owns the window, and GetFocus would only answer for the
    // probe's own thread. cbSize must be set first or the call fails.
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        IAccessible *object = nullptr;
        if (const HRESULT failed = AccessibleObjectFromWindow(child, OBJID_CLIENT, __uuidof(IAccessible),
                                                              reinterpret_cast<void **>(&object));
            FAILED(failed)) {
            std::fprintf(stderr, "window_probe: no accessible object (0x%08lx)\n", static_cast<unsigned long>(failed));
            return 1;
        }
        // CHILDID_SELF asks about the control itself, not an element inside it.
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr, description = nullptr;
        VARIANT role{};
        // A control without a name or description leaves the pointer null, which taken() prints as
        // an empty field, so the tab-separated columns keep their places.
        object->get_accName(self, &name);
        object->get_accDescription(self, &description);
        object->get_accRole(self, &role);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        std::printf("control\t%s\t%ld\t%s\t%d\t%d\n", utf8(taken(name)).c_str(), role.vt == VT_I4 ? role.lVal : -1L,
                    utf8(taken(description)).c_str(), (style & WS_TABSTOP) != 0, child == gui.hwndFocus);
        object->Release();
    }
    return 0;
}

// The simple elements of every control that has them (a list's lines, a
// table's rows), as a screen reader walks them: by the child count and the
// child ids, with each one's name, role, value and whether it is hidden;
// every list and table, and whether it is hidden, empty or not.
int rows()
{
    HWND window = programWindow();
    if (!window)
        return 1;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        IAccessible *object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(child, OBJID_CLIENT, __uuidof(IAccessible),
                                              reinterpret_cast<void **>(&object))))
            return 1;
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR owner = nullptr;
        object->get_accName(self, &owner);
        const std::string ownerName = utf8(taken(owner));
        VARIANT ownState{};
        object->get_accState(self, &ownState);
        long count = 0;
        object->get_accChildCount(&count);
        VARIANT ownRole{};
        object->get_accRole(self, &ownRole);
        const bool rowsOfItsOwn =
            ownRole.vt == VT_I4 && (ownRole.lVal == ROLE_SYSTEM_LIST || ownRole.lVal == ROLE_SYSTEM_TABLE);
        if (count > 0 || rowsOfItsOwn)
            std::printf("control\t%s\t%d\n", ownerName.c_str(),
                        ownState.vt == VT_I4 && (ownState.lVal & STATE_SYSTEM_INVISIBLE) ? 0 : 1);
        for (long id = 1; id <= count; ++id) {
            VARIANT element{};
            element.vt = VT_I4;
            element.lVal = id;
            BSTR name = nullptr, value = nullptr;
            VARIANT role{}, state{};
            object->get_accName(element, &name);
            object->get_accValue(element, &value);
            object->get_accRole(element, &role);
            object->get_accState(element, &state);
            std::printf("row\t%s\t%s\t%ld\t%s\t%d\n", ownerName.c_str(), utf8(taken(name)).c_str(),
                        role.vt == VT_I4 ? role.lVal : -1L, utf8(taken(value)).c_str(),
                        state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_INVISIBLE) ? 0 : 1);
        }
        object->Release();
    }
    return 0;
}

// One message of a touch pointer as Windows sends it: to the control it went
// down on (at DOWN_X, DOWN_Y in the window's client area), saying where it
// is now (X, Y), on the screen.
int pointer(const std::wstring &kind, int id, POINT down, POINT at)
{
    HWND window = programWindow();
    const UINT message = kind == L"down" ? WM_POINTERDOWN
        : kind == L"update"              ? WM_POINTERUPDATE
        : kind == L"up"                  ? WM_POINTERUP
                                         : 0;
    if (!window || !message)
        return 1;
    HWND target = ChildWindowFromPoint(window, down);
    ClientToScreen(window, &at);
    const WORD flags = message == WM_POINTERUP
        ? POINTER_MESSAGE_FLAG_PRIMARY
        : POINTER_MESSAGE_FLAG_NEW * (message == WM_POINTERDOWN) | POINTER_MESSAGE_FLAG_INRANGE
            | POINTER_MESSAGE_FLAG_INCONTACT | POINTER_MESSAGE_FLAG_FIRSTBUTTON | POINTER_MESSAGE_FLAG_PRIMARY;
    return target && PostMessageW(target, message, MAKEWPARAM(id, flags), MAKELPARAM(at.x, at.y)) ? 0 : 1;
}

// What the close box does.
int closeWindow()
{
    HWND window = programWindow();
    // The message is only queued: 0 means it was posted, not that the window has closed yet.
    return window && PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

// A dialog window of the process, once it shows one.
HWND dialogOf(DWORD process)
{
    struct Search {
        DWORD process;
        HWND found;
    } search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (owner != s->process || std::wstring(name) != L"#32770" || !IsWindowVisible(window))
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The longest text of the dialog's static controls: the message.
std::wstring messageOf(HWND dialog)
{
    std::wstring longest;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (lstrcmpiW(name, L"Static") != 0)
            continue;
        std::wstring text(GetWindowTextLengthW(child) + 1, L'\0');
        text.resize(GetWindowTextW(child, text.data(), int(text.size())));
        if (text.size() > longest.size())
            longest = text;
    }
    return longest;
}

std::string escapedLines(const std::wstring &text)
{
    std::string result;
    for (char c : utf8(text))
        result += c == '\n' ? std::string("\\n") : c == '\r' ? std::string() : std::string(1, c);
    return result;
}

// Starts the program as Explorer does for a double click: no console to
// join (this one is let go first) and no standard streams. Prints the
// message box's title and text, presses its OK, then prints the exit status.
int message(int argc, wchar_t *argv[])
{
    FreeConsole();
    std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
    for (int i = 3; i < argc; ++i)
        command += L" \"" + std::wstring(argv[i]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES; // all three none
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "window_probe: cannot start the program (%lu)\n", GetLastError());
        return 1;
    }
    HWND dialog = nullptr;
    for (int waited = 0; waited < 60000 && !dialog; waited += 50)
        if (!(dialog = dialogOf(process.dwProcessId)) && WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0)
            break;
    if (dialog) {
        wchar_t title[256] = {};
        GetWindowTextW(dialog, title, 256);
        std::printf("title %s\n", utf8(title).c_str());
        std::printf("text %s\n", escapedLines(messageOf(dialog)).c_str());
        const LPARAM ok = reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), ok);
    }
    DWORD status = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, 255);
    std::printf("status %lu\n", status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return dialog ? 0 : 1;
}

int icons(const wchar_t *path)
{
    // Mapped as data, the executable's resources can be read without running any of its code.
    HMODULE exe = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!exe)
        return 1;
    HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (!found)
        return 1;
    const auto *group = static_cast<const BYTE *>(LockResource(LoadResource(exe, found)));
    // The count is the third WORD of the group's header, and the 14-byte entries follow it from
    // byte 6: entry 2 starts at 6 + 28 = 34.
    const WORD count = *reinterpret_cast<const WORD *>(group + 4);
    for (WORD i = 0; i < count; ++i) {
        const BYTE *entry = group + 6 + 14 * i; // GRPICONDIRENTRY
        // The width is a single byte, so 256 is stored as 0. The WORD at offset 6 is the bits per
        // pixel.
        std::printf("icon %d %d\n", entry[0] ? entry[0] : 256, *reinterpret_cast<const WORD *>(entry + 6));
    }
    return 0;
}

int version(const wchar_t *path)
{
    DWORD ignored = 0;
    std::vector<BYTE> data(GetFileVersionInfoSizeW(path, &ignored));
    if (data.empty() || !GetFileVersionInfoW(path, 0, DWORD(data.size()), data.data()))
        return 1;
    for (const wchar_t *language : {L"041104B0", L"040904B0"})
        for (const wchar_t *field :
             {L"ProductName", L"FileDescription", L"ProductVersion", L"FileVersion", L"LegalCopyright"}) {
            const std::wstring query = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + field;
            wchar_t *value = nullptr;
            UINT length = 0;
            if (VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void **>(&value), &length) && value)
                std::printf("%s %s %s\n", utf8(language).c_str(), utf8(field).c_str(), utf8(value).c_str());
        }
    return 0;
}

// Keeps a file open for reading, as a program running from it would, so
// that nothing may write it meanwhile; prints "held" once it is.
int hold(const wchar_t *path, const wchar_t *seconds)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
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
    CoInitialize(nullptr);
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"geometry" && argc == 2)
        return geometry();
    if (what == L"accessible" && argc == 2)
        return accessible();
    if (what == L"rows" && argc == 2)
        return rows();
    if (what == L"close" && argc == 2)
        return closeWindow();
    if (what == L"icons" && argc == 3)
        return icons(argv[2]);
    if (what == L"version" && argc == 3)
        return version(argv[2]);
    if (what == L"message" && argc >= 3)
        return message(argc, argv);
    if (what == L"hold" && argc == 4)
        return hold(argv[2], argv[3]);
    if (what == L"pointer" && argc == 8)
        return pointer(argv[2], _wtoi(argv[3]), {_wtoi(argv[4]), _wtoi(argv[5])}, {_wtoi(argv[6]), _wtoi(argv[7])});
    std::fprintf(stderr,
                 "usage: window_probe geometry | accessible | rows | close | icons EXE | version EXE"
                 " | message EXE [ARGUMENT...] | hold FILE SECONDS"
                 " | pointer down|update|up ID DOWN_X DOWN_Y X Y\n");
    return 2;
}
