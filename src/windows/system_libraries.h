#pragma once

#include <windows.h>
#include <oleauto.h>

namespace quarvelle::windows {

// The accessibility libraries, loaded the first time a screen reader asks
// rather than at every start: most starts have no screen reader, and loading
// COM's libraries is most of what a start would otherwise add to a bare
// window's. Null where the system lacks one.
struct AccessibilityLibrary {
    HRESULT(WINAPI *createStandardObject)(HWND, LONG, REFIID, void **);
    LRESULT(WINAPI *resultFromObject)(REFIID, WPARAM, IUnknown *);
};
struct StringLibrary {
    BSTR(WINAPI *allocate)(const OLECHAR *, UINT);
    void(WINAPI *release)(BSTR);
};

// The window's thread joined to a COM apartment, once, when a screen reader is
// first served: the objects it is handed are marshalled through it. Nothing
// else needs COM, and with no input method (the window takes no text) no one
// else starts it. Call from the window's thread only.
bool inComApartment();

const AccessibilityLibrary *accessibilityLibrary();
const StringLibrary *stringLibrary();

// A function of a system DLL, or null.
void *systemFunction(const wchar_t *dll, const char *name);

} // namespace quarvelle::windows
