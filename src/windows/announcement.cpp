#include "announcement.h"

#include "wide.h"

#include <oleauto.h>
#include <unknwn.h>

namespace quarvelle::windows {

namespace {

// From UIAutomationCoreApi.h, looked up at run time: the notification came
// with Windows 10 1709, and a static import would stop the program from
// starting on anything older.
constexpr int notificationKindActionCompleted = 2;
constexpr int notificationProcessingImportantMostRecent = 1;
using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IUnknown **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IUnknown *, int, int, BSTR, BSTR);

struct Automation {
    HostProviderFromHwnd hostProvider = nullptr;
    RaiseNotificationEvent raise = nullptr;
};

const Automation &automation()
{
    static const Automation found = [] {
        Automation a;
        if (HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            a.hostProvider = reinterpret_cast<HostProviderFromHwnd>(
                reinterpret_cast<void *>(GetProcAddress(core, "UiaHostProviderFromHwnd")));
            a.raise = reinterpret_cast<RaiseNotificationEvent>(
                reinterpret_cast<void *>(GetProcAddress(core, "UiaRaiseNotificationEvent")));
        }
        return a;
    }();
    return found;
}

} // namespace

void announce(HWND key, std::string_view utf8Text)
{
    const Automation &a = automation();
    if (utf8Text.empty() || !a.hostProvider || !a.raise)
        return;
    IUnknown *provider = nullptr;
    if (FAILED(a.hostProvider(key, &provider)) || !provider)
        return;
    const std::wstring text = wide(utf8Text);
    BSTR display = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    BSTR activity = SysAllocString(L"quarvelle.announcement");
    a.raise(provider, notificationKindActionCompleted, notificationProcessingImportantMostRecent, display, activity);
    SysFreeString(activity);
    SysFreeString(display);
    provider->Release();
}

} // namespace quarvelle::windows
