#pragma once

#include <string>
#include <string_view>

namespace quarvelle::windows {

// The core speaks UTF-8; the W functions take UTF-16.
std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

} // namespace quarvelle::windows
