#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace quarvelle::windows {

// One line of a list or one row of a table, as MSAA's simple element of its
// control: read by its name and its value.
struct AccessibleRow {
    std::wstring name;
    std::wstring value;
    long role = 0; // ROLE_SYSTEM_LISTITEM, ROLE_SYSTEM_ROW …
    RECT box{};    // in the control's client area
};

// A control read as a list or a table of such rows, asked afresh each time.
struct AccessibleRows {
    std::wstring name;
    long role = 0;
    std::vector<AccessibleRow> rows;
};

// Answers WM_GETOBJECT for the control's client object: the system's own
// object (its place, its state, visible or not), with the name, role and
// rows given. Returns 0 for anything else or where MSAA is missing.
LRESULT answerAccessibleRows(HWND control, WPARAM wParam, LPARAM lParam, std::function<AccessibleRows()> rows);

// Tells screen readers that the control's rows changed.
void accessibleRowsChanged(HWND control);

} // namespace quarvelle::windows
