#pragma once

#include <string>
#include <string_view>

namespace quarvelle {

// Writes JSON text by hand: the page takes its data as one JSON.parse()
// rather than as many calls across the wasm boundary. Commas between
// members and elements are placed automatically.
class JsonWriter {
public:
    JsonWriter &beginObject() { return open('{'); }
    JsonWriter &endObject() { return close('}'); }
    JsonWriter &beginArray() { return open('['); }
    JsonWriter &endArray() { return close(']'); }

    // The name of the next member of an object.
    JsonWriter &key(std::string_view name);

    JsonWriter &value(std::string_view text);
    JsonWriter &value(const char *text) { return value(std::string_view(text)); }
    JsonWriter &value(int number);
    // Shortest decimal that reads back the same; null for what JSON cannot hold.
    JsonWriter &value(double number);
    JsonWriter &value(bool truth);
    // JSON text written by another writer, as the next value.
    JsonWriter &raw(std::string_view json);

    const std::string &text() const { return out_; }

private:
    JsonWriter &open(char bracket);
    JsonWriter &close(char bracket);
    void separate();

    std::string out_;
    bool first_ = true;
};

} // namespace quarvelle
