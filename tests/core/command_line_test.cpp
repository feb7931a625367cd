// The command line every face reads: what starts the window, what is answered
// at once, and each mistake in one line.
#include <doctest.h>

#include "startup/command_line.h"
#include "startup/start_messages.h"

#include <string>
#include <vector>

using namespace quarvelle;

namespace {

using Action = CommandLine::Action;

// The strings must outlive the call, since only views of them are handed on. They are the bare
// arguments: nothing in the table stands for the program's own name.
CommandLine parse(const std::vector<std::string> &arguments)
{
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return parseCommandLine(views);
}

// A run leaves both error texts empty, and the whole-object comparison in the test holds the
// parser to that. The braces in the table fill fullScreen, then scale, so run({false, 2}) is a
// plain window at scale 2.
CommandLine run(WindowOptions window) { return {Action::Run, window, {}}; }

// A mistake: its console line, and a part of what the message box says
// instead, in Japanese.
CommandLine fail(const std::string &line, const std::string &inTheBox)
{
    // The newline is added here, so the table's lines go without it and the console text must end
    // in exactly one. The window is left at its defaults: for --scale 2 --full-screen the 2
    // already read must not show in the result.
    return {Action::Fail, {}, {line + "\n", inTheBox}};
}

struct Case {
    std::string name;
    std::vector<std::string> arguments;
    CommandLine expected;
};

// Two sorts of rows: those written out, then one generated for each bad scale value. In the
// generated rows --full-screen comes straight after --scale and is told as a bad value, not taken
// as an option, so the two options do not clash there.
std::vector<Case> cases()
{
    // The scales expected here, such as 1.125 and 2.5, are exact in binary, so they can be
    // compared with ==. The row with 400 zeros differs from 1.5 by far less than a double can tell
    // and must round to 1.5, not be refused for its length.
    std::vector<Case> table{
        // What starts the window.
        {"nothing: the plain window", {}, run({})},
        {"full screen", {"--full-screen"}, run({true, 1})},
        {"scale, value apart", {"--scale", "2"}, run({false, 2})},
        {"scale, value attached", {"--scale=1.5"}, run({false, 1.5})},
        {"scale at the low end", {"--scale", "1"}, run({false, 1})},
        {"scale at the high end", {"--scale=4.0"}, run({false, 4})},
        {"several fraction digits", {"--scale", "1.125"}, run({false, 1.125})},
        {"leading zeros", {"--scale", "002.50"}, run({false, 2.5})},
        {"more digits than a double holds", {"--scale", "0001.5" + std::string(400, '0') + "1"}, run({false, 1.5})},
        {"the last scale counts", {"--scale", "3", "--scale=2"}, run({false, 2})},
        {"full screen twice", {"--full-screen", "--full-screen"}, run({true, 1})},

        // Answered at once, whatever follows.
        {"help", {"--help"}, CommandLine{Action::Help, {}, {}}},
        {"version", {"--version"}, CommandLine{Action::Version, {}, {}}},
        {"help before a mistake", {"--help", "--bogus"}, CommandLine{Action::Help, {}, {}}},
        {"version after options", {"--scale", "2", "--version"}, CommandLine{Action::Version, {}, {}}},

        // Mistakes, in one line each; the first one found is the one told.
        {"unknown option",
         {"--fullscreen"},
         fail("quarvelle: unknown option '--fullscreen' (see quarvelle --help)",
              "「--fullscreen」という指定はありません")},
        {"short option",
         {"-h"},
         fail("quarvelle: unknown option '-h' (see quarvelle --help)", "「-h」という指定はありません")},
        {"toolkit option",
         {"-platform", "offscreen"},
         fail("quarvelle: unknown option '-platform' (see quarvelle --help)", "「-platform」という指定はありません")},
        {"bare double dash",
         {"--"},
         fail("quarvelle: unknown option '--' (see quarvelle --help)", "「--」という指定はありません")},
        {"a word",
         {"lesson"},
         fail("quarvelle: unexpected argument 'lesson' (see quarvelle --help)", "「lesson」は指定ではありません")},
        {"a lone dash",
         {"-"},
         fail("quarvelle: unexpected argument '-' (see quarvelle --help)", "「-」は指定ではありません")},
        {"mistake before help",
         {"--bogus", "--help"},
         fail("quarvelle: unknown option '--bogus' (see quarvelle --help)", "「--bogus」という指定はありません")},
        {"scale without a value",
         {"--scale"},
         fail("quarvelle: --scale needs a number from 1 to 4", "「--scale」のあとに倍率がありません")},
        {"flag with a value",
         {"--full-screen=yes"},
         fail("quarvelle: --full-screen takes no value", "「--full-screen」には「=」で値を付けられません")},
        {"help with a value",
         {"--help=all"},
         fail("quarvelle: --help takes no value", "「--help」には「=」で値を付けられません")},
        {"full screen and a scale",
         {"--scale", "2", "--full-screen"},
         fail("quarvelle: --full-screen and --scale cannot be used together: the full screen sets its own scale",
              "いっしょには使えません")},
        {"bad attached scale",
         {"--scale=0.5"},
         fail("quarvelle: --scale needs a number from 1 to 4, not '0.5'", "倍率「0.5」は使えません")},
        {"empty attached scale",
         {"--scale="},
         fail("quarvelle: --scale needs a number from 1 to 4, not ''", "倍率「」は使えません")},
    };
    // Values that are not a number from 1 to 4 in plain decimals: the
    // locale's decimal comma included, so that the same command means the
    // same thing on every machine.
    for (const char *value :
         {"0.99", "4.01", "5", "0", "1,5", "abc", "", "1.", ".5", "-2", "+2", "1e0", "2x", " 2", "1.5.2", "nan", "inf",
          "--full-screen", "40000000000000000000000000000000000000000000000000000000000000000000000000"})
        table.push_back({std::string("bad scale '") + value + "'",
                         {"--scale", value},
                         fail("quarvelle: --scale needs a number from 1 to 4, not '" + std::string(value) + "'",
                              "倍率「" + std::string(value) + "」は使えません")});
    return table;
}

} // namespace

TEST_CASE("the command line is read as the table says")
{
    for (const Case &c : cases()) {
        CAPTURE(c.name);
        const CommandLine got = parse(c.arguments);
        CHECK(int(got.action) == int(c.expected.action));
        CHECK(got.window.fullScreen == c.expected.window.fullScreen);
        CHECK(got.window.scale == c.expected.window.scale);
        CHECK(got.error.console == c.expected.error.console);
        // find gives npos only when the fragment is absent. With the empty expectation of a run it
        // matches at 0 whatever the box holds, so this line tells something for mistakes only.
        CHECK(got.error.box.find(c.expected.error.box) != std::string::npos);
        // Left out for mistakes, whose expected box is a part of the real text and would not be
        // equal to it.
        if (c.expected.action != Action::Fail)
            CHECK(got == c.expected);
    }
}

TEST_CASE("the usage names every option")
{
    // --scale is looked for with its N, so the usage has to show that it takes a value.
    for (const char *option : {"--full-screen", "--scale N", "--help", "--version"}) {
        CAPTURE(option);
        CHECK(helpTold().console.find(option) != std::string::npos);
    }
}
