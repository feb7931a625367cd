#pragma once

#include <windows.h>

#include <string_view>

namespace quarvelle::windows {

// Raises the core's announcement once as a UI Automation notification on the
// focused key, which Windows 10 1709 and later read out; the focus stays.
// Where the system has no such notification, nothing is said.
void announce(HWND key, std::string_view utf8);

} // namespace quarvelle::windows
