/*
 * Checks the text statusText makes from an EntryState, with a number, a text or nothing in bunbo.
 */
#include "entry/entry_state.h"

#include <doctest.h>

using namespace quarvelle;

TEST_CASE("the status line shows the four fields, unpadded, with the clear suffix")
{
    struct Row {
        const char *name;
        // Initialised as flag, step, bunbo, bunshi, not in the order shown: {1, 5, "4", 3} gives
        // step 5, flag 1, bunshi 3, bunbo 4.
        EntryState state;
        bool clearSuffix;
        const char *expected;
    };
    const Row rows[] = {
        {"before load: empty bunbo", EntryState{}, false, "step:0  flag:0  bunshi:0  bunbo:"},
        {"after load", EntryState{0, 0, 1, 1}, false, "step:0  flag:0  bunshi:1  bunbo:1"},
        {"text bunbo", EntryState{1, 5, std::string("4"), 3}, false, "step:5  flag:1  bunshi:3  bunbo:4"},
        {"clear suffix", EntryState{0, 0, 1, 1}, true, "step:0  flag:0  bunshi:1  bunbo:1clear"},
        {"two digits never padded", EntryState{0, 6, 1, 9}, false, "step:6  flag:0  bunshi:9  bunbo:1"},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        CHECK(statusText(row.state, row.clearSuffix) == row.expected);
    }
}
