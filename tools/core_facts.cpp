// Prints, as one JSON object, what the core decides that the tests of every
// face check against (facts.h lists the queries):
//
//     core_facts [scale=S] [screen=WxH] [fit=…] [ratio=R] [room=…] [panel=…]
//
// The tests read the layout, the keys and the rules from here instead of
// keeping copies that could drift from the core.
#include "facts.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    const std::vector<std::string_view> queries(argv + 1, argv + argc);
    std::string error;
    const auto facts = quarvelle::coreFacts(queries, error);
    if (!facts) {
        std::fprintf(stderr, "core_facts: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", facts->c_str());
    return 0;
}
