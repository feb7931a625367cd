#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace quarvelle::windows {

// What a screen reader is told of one control, asked afresh each time.
struct AccessibleTexts {
    std::wstring name;
    std::wstring description;
    // An MSAA ROLE_SYSTEM_ value, said even where the system's object would
    // call the control a generic client (Wine does so for buttons).
    long role = 0;
};

// Answers WM_GETOBJECT for a control: the system's own accessible object for
// it, with the name, description and role the core gives. Returns 0 for
// requests of anything but the control's client object.
LRESULT answerAccessibleObject(HWND control, WPARAM wParam, LPARAM lParam, std::function<AccessibleTexts()> texts);

// Tells screen readers that a control's name or description changed.
void accessibleTextsChanged(HWND control);

} // namespace quarvelle::windows
