/*
 * Builds JSON by appending to one string, with the flag first_ deciding the commas. Values,
 * opening brackets and raw text call separate() before themselves; an opening bracket or a key
 * then sets the flag, so what follows gets no comma. Callers pair the brackets and give each key
 * one value themselves.
 */
#include "json_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quarvelle {

void JsonWriter::separate()
{
    if (!first_)
        out_ += ',';
    first_ = false;
}

JsonWriter &JsonWriter::open(char bracket)
{
    separate();
    out_ += bracket;
    first_ = true;
    return *this;
}

JsonWriter &JsonWriter::close(char bracket)
{
    out_ += bracket;
    // What was closed is itself an element, so a sibling after it needs a comma, even when it was
    // empty.
    first_ = false;
    return *this;
}

JsonWriter &JsonWriter::key(std::string_view name)
{
    // Written as a string value, a name gets its comma and its escapes the same way.
    value(name);
    out_ += ':';
    first_ = true;
    return *this;
}

JsonWriter &JsonWriter::value(std::string_view text)
{
    separate();
    out_ += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out_ += "\\u00";
            out_ += "0123456789abcdef"[c >> 4];
            out_ += "0123456789abcdef"[c & 0xf];
        } else {
            out_ += c; // UTF-8 passes through
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter &JsonWriter::value(int number)
{
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter &JsonWriter::value(double number)
{
    separate();
    if (!std::isfinite(number)) {
        out_ += "null";
        return *this;
    }
    // No program here sets a locale: printf writes the C locale's point.
    char text[32];
    // Tries ever more digits until the text reads back equal: 0.1 stops at one, 0.125 at three.
    // Seventeen are enough for a finite double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, number);
        if (std::strtod(text, nullptr) == number)
            break;
    }
    out_ += text;
    return *this;
}

JsonWriter &JsonWriter::value(bool truth)
{
    separate();
    out_ += truth ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::raw(std::string_view json)
{
    separate();
    out_ += json;
    return *this;
}

} // namespace quarvelle
