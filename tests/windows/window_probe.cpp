// Reads the program's window from another process, as a screen reader or a
// user's eye would: geometry and style, what MSAA (oleacc) tells of each
// control, and the icons and version information in an executable.
//
//     window_probe geometry | accessible | close | icons EXE | version EXE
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
    // A client rectangle starts at 0, 0, so its right and bottom are already the width and height;
    // the place on the screen has to come from this conversion.
    ClientToScreen(window, &origin);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    std::printf("title %s\n", utf8(title).c_str());
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::printf("style maximize %d resizable %d popup %d\n", (style & WS_MAXIMIZEBOX) != 0,
                (style & WS_THICKFRAME) != 0, (style & WS_POPUP) != 0);
    std::printf("dpi %u\n", GetDpiForWindow(window));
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

// What the close box does.
int closeWindow()
{
    HWND window = programWindow();
    // The message is only queued: 0 means it was posted, not that the window has closed yet.
    return window && PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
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
    // Without version information the size is 0, and the empty vector ends the function with 1.
    std::vector<BYTE> data(GetFileVersionInfoSizeW(path, &ignored));
    if (data.empty() || !GetFileVersionInfoW(path, 0, DWORD(data.size()), data.data()))
        return 1;
    for (const wchar_t *language : {L"041104B0", L"040904B0"})
        for (const wchar_t *field : {L"ProductName", L"FileDescription", L"ProductVersion"}) {
            const std::wstring query = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + field;
            wchar_t *value = nullptr;
            UINT length = 0;
            // The value points into data, so it needs no freeing but must be used while data
            // lives. A language or field that is absent prints no line and is not a failure.
            if (VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void **>(&value), &length) && value)
                std::printf("%s %s %s\n", utf8(language).c_str(), utf8(field).c_str(), utf8(value).c_str());
        }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    // COM has to be ready on this thread before accessible() asks for its objects.
    CoInitialize(nullptr);
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"geometry" && argc == 2)
        return geometry();
    if (what == L"accessible" && argc == 2)
        return accessible();
    if (what == L"close" && argc == 2)
        return closeWindow();
    if (what == L"icons" && argc == 3)
        return icons(argv[2]);
    if (what == L"version" && argc == 3)
        return version(argv[2]);
    std::fprintf(stderr, "usage: window_probe geometry | accessible | close | icons EXE | version EXE\n");
    return 2;
}
