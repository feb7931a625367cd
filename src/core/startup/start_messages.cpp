/*
 * Builds the start-up texts, each as a console form and a message box form returned together in
 * one Told. Mistakes are looked up in a table of patterns and filled with what was typed, while
 * the help, version and window failure texts are put together directly. The Japanese list of
 * options is shared by the mistake and help boxes. Nothing is printed here: the caller gets the
 * strings.
 */
#include "start_messages.h"

#include "lesson/quit_key.h"

#include <array>

namespace quarvelle {

namespace {

// One row per mistake. Either pattern may leave out the {} mark, and the typed text is then not
// shown in that form.
struct MistakeText {
    Mistake mistake;
    std::string_view console; // the line after "quarvelle: "; {} is what was typed
    std::string_view box;
};

// Rows are found by their mistake field, not by position, so their order is free. A new mistake
// needs a row and a larger array size; without a row its message comes out empty.
constexpr std::array<MistakeText, 6> mistakeTexts{{
    {Mistake::UnknownOption, "unknown option '{}' (see quarvelle --help)", "「{}」という指定はありません。"},
    {Mistake::UnexpectedArgument, "unexpected argument '{}' (see quarvelle --help)",
     "「{}」は指定ではありません（指定は「--」で始まります）。"},
    {Mistake::ScaleWithoutValue, "--scale needs a number from 1 to 4",
     "「--scale」のあとに倍率がありません。倍率は 1～4 の数です（たとえば --scale 1.5）。"},
    {Mistake::ScaleOutOfRange, "--scale needs a number from 1 to 4, not '{}'",
     "倍率「{}」は使えません。倍率は 1～4 の数です（たとえば --scale 1.5）。"},
    {Mistake::ValueNotTaken, "{} takes no value", "「{}」には「=」で値を付けられません。"},
    {Mistake::FullScreenWithScale,
     "--full-screen and --scale cannot be used together: the full screen sets its own scale",
     "「--full-screen」（全画面）と「--scale」（倍率）はいっしょには使えません。"
     "全画面では、画面に合わせた大きさになります。"},
}};

// Where the options are written for a program started by a shortcut, and
// which there are. Full screen has no close button: the key beside the
// keypad closes it.
std::string optionsInJapanese()
{
    // The key's name is taken from quitCaption, so this text follows that constant. Only the
    // options that change the window are listed; --help and --version appear in the console help
    // alone.
    return "指定は、ショートカットのプロパティの「リンク先」で、quarvelle.exe のあとに書きます。"
           "使える指定は次のとおりです。\n"
           "\n"
           "--full-screen\n"
           "　画面いっぱいに開きます（電子黒板に）。キーの横の「"
        + std::string(quitCaption)
        + "」か Alt+F4 で閉じます。\n"
          "--scale 1.5\n"
          "　1.5 倍の大きさで開きます（1～4）。画面に入りきらないときは、入る大きさで開きます。";
}

std::string filled(std::string_view pattern, std::string_view typed)
{
    std::string text(pattern);
    // Only the first {} is replaced and the result is not searched again, so a typed "{}" stays as
    // it is. For example, "{} takes no value" with "--help" becomes "--help takes no value".
    if (const std::size_t at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, typed);
    return text;
}

} // namespace

Told mistakeTold(Mistake mistake, std::string_view typed)
{
    for (const MistakeText &text : mistakeTexts)
        if (text.mistake == mistake)
            return {"quarvelle: " + filled(text.console, typed) + "\n",
                    "Quarvelle を開けませんでした。\n\n" + filled(text.box, typed) + "\n\n" + optionsInJapanese()};
    // Reached only for a mistake that has no row in the table.
    return {};
}

Told helpTold()
{
    const std::string quit(quitCaption);
    const std::string console =
        "usage: quarvelle [--full-screen | --scale N]\n"
        "Draws the graphs of y = ax\u00b2 keyed on an on-screen keypad, for mathematics lessons.\n"
        "Close the window with its close box or Alt+F4; in full screen, with the\n"
        "key "
        + quit + " (quit) beside the keypad, or Alt+F4.\n"
        + "\n"
          "  --full-screen  fill the screen, for a classroom board\n"
          "  --scale N      open the window N times its size (1 to 4, for example 1.5),\n"
          "                 or as large as the screen holds, if less\n"
          "  --help         show this help and exit\n"
          "  --version      show the version and exit\n";
    return {console,
            "Quarvelle は、y = ax² のグラフをかく授業用のソフトです。\n"
            "ウィンドウは、右上の閉じるボタン（×）か Alt+F4 で閉じます。\n\n"
                + optionsInJapanese()};
}

Told versionTold(std::string_view version)
{
    return {"quarvelle " + std::string(version) + "\n", "Quarvelle バージョン " + std::string(version)};
}

Told cannotOpenTold(std::string_view systemReason)
{
    const bool given = !systemReason.empty();
    return {"quarvelle: cannot open the window: "
                + (given ? std::string(systemReason) : std::string("the system gave no reason (no display?)")) + "\n",
            "Quarvelle のウィンドウを開けませんでした。\n\n"
                + (given ? "Windows からの理由：" + std::string(systemReason) + "\n\n" : std::string())
                + "もう一度開いてください。開けないときは、パソコンを再起動してから開いてください。"};
}

} // namespace quarvelle
