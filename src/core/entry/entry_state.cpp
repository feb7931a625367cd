/*
 * Formats the entry state as one line of text, writing the denominator by whichever type it holds.
 */
#include "entry_state.h"

namespace quarvelle {

namespace {

std::string bunboText(const Bunbo &bunbo)
{
    if (const int *number = std::get_if<int>(&bunbo))
        return std::to_string(*number);
    if (const std::string *text = std::get_if<std::string>(&bunbo))
        return *text;
    // Empty before start-up, so nothing follows "bunbo:".
    return {};
}

} // namespace

std::string statusText(const EntryState &state, bool clearSuffix)
{
    std::string text = "step:" + std::to_string(state.step);
    text += "  flag:" + std::to_string(state.flag);
    text += "  bunshi:" + std::to_string(state.bunshi);
    text += "  bunbo:" + bunboText(state.bunbo);
    // Joined without a space: a denominator of 1 gives "bunbo:1clear".
    if (clearSuffix)
        text += "clear";
    return text;
}

} // namespace quarvelle
