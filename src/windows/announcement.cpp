/*
 * Has a text spoken through UI Automation by raising a notification on the host provider of a
 * window. The two system functions are looked up by name and kept in a static inside automation();
 * announce returns quietly when one of them, the string library, the COM apartment or the provider
 * is not to be had.
 */
#include "announcement.h"

#include "system_libraries.h"
#include "wide.h"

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
    // Filled on the first call and kept, failures included: a function not found stays null and is
    // not searched for again.
    static const Automation found{
        reinterpret_cast<HostProviderFromHwnd>(systemFunction(L"uiautomationcore.dll", "UiaHostProviderFromHwnd")),
        reinterpret_cast<RaiseNotificationEvent>(systemFunction(L"uiautomationcore.dll", "UiaRaiseNotificationEvent"))};
    return found;
}

} // namespace

void announce(HWND key, std::string_view utf8Text)
{
    const Automation &a = automation();
    const StringLibrary *strings = stringLibrary();
    if (utf8Text.empty() || !a.hostProvider || !a.raise || !strings || !inComApartment())
        return;
    IUnknown *provider = nullptr;
    if (FAILED(a.hostProvider(key, &provider)) || !provider)
        return;
    const std::wstring text = wide(utf8Text);
    constexpr std::wstring_view activityId = L"quarvelle.announcement";
    BSTR display = strings->allocate(text.data(), static_cast<UINT>(text.size()));
    BSTR activity = strings->allocate(activityId.data(), static_cast<UINT>(activityId.size()));
    a.raise(provider, notificationKindActionCompleted, notificationProcessingImportantMostRecent, display, activity);
    // Both strings and the provider's reference are this function's to give back, whatever the
    // raise returned.
    strings->release(activity);
    strings->release(display);
    provider->Release();
}

} // namespace quarvelle::windows
