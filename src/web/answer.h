#pragma once

#include <string>

namespace quarvelle {

// The text a binding function returns: kept until the next such call, by
// which time JavaScript has read it.
inline const char *answerWith(std::string text)
{
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

} // namespace quarvelle
