/*
 * System functions are looked up by name at first use, and the outcome, found or not, is kept in
 * function-local statics for the rest of the run. The accessibility table also requires the COM
 * apartment, which is joined before its DLL is loaded.
 */
#include "system_libraries.h"

namespace quarvelle::windows {

void *systemFunction(const wchar_t *dll, const char *name)
{
    // The search is limited to the system directory, so a DLL of the same name beside the program
    // is not picked up. The module is never freed, which keeps the returned pointers valid.
    HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? reinterpret_cast<void *>(GetProcAddress(module, name)) : nullptr;
}

namespace {

template <typename Function>
bool find(Function &function, const wchar_t *dll, const char *name)
{
    function = reinterpret_cast<Function>(systemFunction(dll, name));
    return function != nullptr;
}

} // namespace

bool inComApartment()
{
    using Initialize = HRESULT(WINAPI *)(void *, DWORD);
    static const bool joined = [] {
        const auto initialize = reinterpret_cast<Initialize>(systemFunction(L"ole32.dll", "CoInitializeEx"));
        const HRESULT result = initialize ? initialize(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
        // Already in the multithreaded apartment serves as well.
        return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
    }();
    return joined;
}

const AccessibilityLibrary *accessibilityLibrary()
{
    static AccessibilityLibrary library;
    // The first failure stops the chain and may leave the table half filled, so callers get null
    // rather than the table.
    static const bool found = inComApartment()
        && find(library.createStandardObject, L"oleacc.dll", "CreateStdAccessibleObject")
        && find(library.resultFromObject, L"oleacc.dll", "LresultFromObject");
    return found ? &library : nullptr;
}

const StringLibrary *stringLibrary()
{
    static StringLibrary library;
    static const bool found = find(library.allocate, L"oleaut32.dll", "SysAllocStringLen")
        && find(library.release, L"oleaut32.dll", "SysFreeString");
    return found ? &library : nullptr;
}

} // namespace quarvelle::windows
