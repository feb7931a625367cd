// What the program tells before or instead of its window: an English line
// for a console, and Japanese in a message box for a teacher without one.
#include <doctest.h>

#include "lesson/quit_key.h"
#include "startup/start_messages.h"

#include <string>
#include <string_view>
#include <vector>

using namespace quarvelle;

namespace {

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Hiragana or katakana, in UTF-8: E3 81 80 to E3 83 BF.
bool hasKana(std::string_view text)
{
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xE3 && (static_cast<unsigned char>(text[i + 1]) & 0xFC) == 0x80
            && static_cast<unsigned char>(text[i + 1]) >= 0x81)
            return true;
    return false;
}

struct Said {
    std::string name;
    Told told;
};

// Every text the program can tell, with arguments that are not themselves
// console words.
std::vector<Said> everything()
{
    return {
        {"unknown option", mistakeTold(Mistake::UnknownOption, "--nonsense")},
        {"unexpected argument", mistakeTold(Mistake::UnexpectedArgument, "lesson")},
        {"scale without a value", mistakeTold(Mistake::ScaleWithoutValue, "")},
        {"scale out of range", mistakeTold(Mistake::ScaleOutOfRange, "9")},
        {"value not taken", mistakeTold(Mistake::ValueNotTaken, "--full-screen")},
        {"full screen with a scale", mistakeTold(Mistake::FullScreenWithScale, "")},
        {"help", helpTold()},
        {"version", versionTold("1.0.0")},
        {"no window, with a reason", cannotOpenTold("Invalid window handle")},
        {"no window, no reason", cannotOpenTold("")},
    };
}

} // namespace

TEST_CASE("every message box is in Japanese, with no words for a console")
{
    for (const Said &said : everything()) {
        CAPTURE(said.name);
        const std::string &box = said.told.box;
        CHECK(hasKana(box));
        CHECK(has(box, "Quarvelle"));
        for (const char *consoleWord :
             {"--help", "see ", "window manager", "console", "terminal", "standard", "usage", "quarvelle:"}) {
            CAPTURE(consoleWord);
            CHECK_FALSE(has(box, consoleWord));
        }
    }
}

TEST_CASE("every console text is English, in whole lines")
{
    for (const Said &said : everything()) {
        CAPTURE(said.name);
        const std::string &console = said.told.console;
        CHECK_FALSE(hasKana(console));
        REQUIRE_FALSE(console.empty());
        CHECK(console.back() == '\n');
        if (said.name != "help")
            CHECK(console.find('\n') == console.size() - 1);
    }
}

TEST_CASE("a mistake's box says what was typed and where it is put right")
{
    const Told told = mistakeTold(Mistake::ScaleOutOfRange, "9");
    CHECK(told.console == "quarvelle: --scale needs a number from 1 to 4, not '9'\n");
    CHECK(has(told.box, "「9」"));
    CHECK(has(told.box, "1～4"));
    for (const Said &said : everything())
        if (said.name != "help" && said.name != "version" && !has(said.name, "no window")) {
            CAPTURE(said.name);
            CHECK(has(said.told.box, "を開けませんでした"));
            CHECK(has(said.told.box, "「リンク先」"));
            CHECK(has(said.told.box, "--full-screen"));
            CHECK(has(said.told.box, "--scale"));
        }
    // What was typed is told back whole, Japanese included.
    CHECK(has(mistakeTold(Mistake::UnknownOption, "--スケール").box, "「--スケール」"));
    CHECK(has(mistakeTold(Mistake::UnknownOption, "--スケール").console, "'--スケール'"));
}

// Full screen has no close box: the key beside the keypad closes it, named
// by its caption, in the help (and so the manual page) and in every box that
// lists the options.
TEST_CASE("help names how the window is closed, not a window manager")
{
    const Told help = helpTold();
    const std::string quit(quitCaption);
    CHECK(help.console.starts_with("usage: quarvelle [--full-screen | --scale N]\n"));
    CHECK(has(help.console, "close box or Alt+F4; in full screen"));
    CHECK(has(help.console, "key " + quit + " (quit) beside the keypad, or Alt+F4."));
    CHECK_FALSE(has(help.console, "window manager"));
    CHECK(has(help.box, "閉じるボタン（×）か Alt+F4 で閉じます"));
    for (const Said &said : everything())
        if (has(said.told.box, "--full-screen")) {
            CAPTURE(said.name);
            CHECK(has(said.told.box, "キーの横の「" + quit + "」か Alt+F4 で閉じます"));
        }
}

TEST_CASE("the version and the system's reason are told in both")
{
    CHECK(versionTold("1.2.3").console == "quarvelle 1.2.3\n");
    CHECK(has(versionTold("1.2.3").box, "1.2.3"));
    const Told reason = cannotOpenTold("ウィンドウ クラスが登録されていません");
    CHECK(reason.console == "quarvelle: cannot open the window: ウィンドウ クラスが登録されていません\n");
    CHECK(has(reason.box, "ウィンドウ クラスが登録されていません"));
    const Told none = cannotOpenTold("");
    CHECK(none.console == "quarvelle: cannot open the window: the system gave no reason (no display?)\n");
    CHECK_FALSE(has(none.box, "理由"));
}
