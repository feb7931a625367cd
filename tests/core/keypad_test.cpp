/*
 * Plays short key scripts into the formula entry and compares the step, fields, visible cells,
 * captions, status line and returned action with written-out expectations. A script is replayed on
 * a freshly loaded Entry, which press() changes in place, so the cases share no state. What a key
 * does depends on the step the keys before it led to: after "y" a digit becomes the coefficient,
 * after "y4/" the numerator. The helpers turn cells and fields into short strings, so that one
 * table row can state a whole result.
 */
#include "entry/keypad.h"
#include "entry/key_table.h"
#include "support/key_script.h"

#include <doctest.h>

#include <string>

using namespace quarvelle;
using quarvelle::testing::keys;

namespace {

// Every test entry starts here, since loadEntry sets the values that the first key builds on.
Entry loaded()
{
    Entry entry;
    loadEntry(entry);
    return entry;
}

// Replays a script from the start state. Ignored keys in it are pressed like the others and simply
// leave the entry as it was.
Entry after(std::string_view script)
{
    Entry entry = loaded();
    for (Key key : keys(script))
        press(entry, key);
    return entry;
}

// The visible cells as letters: y, m(inus), c(oefficient), d(enominator),
// n(umerator), x, e(xponent).
std::string visibleCells(const FormulaDisplay &display)
{
    // The index i picks both the cell and its letter, so the letters must follow the order of
    // display.cells, with one for each cell.
    static constexpr char letters[] = "ymcdnxe";
    std::string shown;
    for (int i = 0; i < cellCount; ++i)
        if (display.cells[i].visible)
            shown += letters[i];
    return shown;
}

// "1" for the integer 1, "'4'" for the text "4".
std::string bunboShown(const Bunbo &bunbo)
{
    // get_if gives null when the variant holds another type. The type matters here: bunbo is the
    // integer 1 until "/" is pressed and a text after it.
    if (const int *number = std::get_if<int>(&bunbo))
        return std::to_string(*number);
    if (const std::string *text = std::get_if<std::string>(&bunbo))
        return "'" + *text + "'";
    return "empty";
}

// The status line writes the number 1 and the text '4' alike, without quotes, so the quotes that
// tell the types apart are taken out again.
std::string bunboInStatus(const Bunbo &bunbo)
{
    std::string shown = bunboShown(bunbo);
    std::erase(shown, '\'');
    return shown;
}

// Returns a reference into the entry, so the entry must outlive it. A hidden cell's caption can be
// read too.
const std::string &caption(const Entry &entry, Cell cell) { return entry.display[cell].caption; }

} // namespace

TEST_CASE("load sets the start state")
{
    const Entry entry = loaded();
    CHECK(entry.state.step == 0);
    CHECK(entry.state.flag == 0);
    CHECK(entry.state.bunshi == 1);
    CHECK(bunboShown(entry.state.bunbo) == "1");
    CHECK(visibleCells(entry.display) == "");
    CHECK(entry.statusLine == "step:0  flag:0  bunshi:1  bunbo:1");
}

// Every step against every kind of key. The prefix brings the entry to the
// step; "-" in `next` means the key must leave the entry exactly as it was.
TEST_CASE("the transition table")
{
    struct Row {
        const char *prefix, *key, *next;
        // This and the next two stay empty in a row whose next is "-", because the loop moves on
        // before reading them.
        const char *fields = "";   // flag bunshi bunbo
        const char *visible = "";  // visible cells
        const char *captions = ""; // coefficient|denominator|numerator
    };
    // Take the row "y4" then "/": the 4 keyed as bunshi moves to bunbo as the text '4', bunshi
    // goes back to 1 and flag becomes 1. The coefficient's caption turns from 4 into the
    // fraction's bar, and the denominator shows 4.
    static const Row rows[] = {
        // step 0: after load
        {"", "y", "1", "0 1 1", "y", "|－|－"},
        {"", "-", "-"},
        {"", "7", "-"},
        {"", "1", "-"},
        {"", "/", "-"},
        {"", "x", "-"},
        {"", "c", "0", "0 1 1", "", "|－|－"},
        // step 1
        {"y", "y", "1", "0 1 1", "y", "|－|－"},
        {"y", "-", "2", "0 1 1", "ym", "|－|－"},
        {"y", "7", "3", "0 7 1", "yc", "7|－|－"},
        {"y", "1", "-"},
        {"y", "/", "-"},
        {"y", "x", "6", "0 1 1", "yxe", "|－|－"},
        {"y", "c", "0", "0 1 1", "", "|－|－"},
        // step 2
        {"y-", "y", "1", "0 1 1", "y", "|－|－"},
        {"y-", "-", "-"},
        {"y-", "7", "3", "0 7 1", "ymc", "7|－|－"},
        {"y-", "1", "-"},
        {"y-", "/", "-"},
        {"y-", "x", "6", "0 1 1", "ymxe", "|－|－"},
        {"y-", "c", "0", "0 1 1", "", "|－|－"},
        // step 3
        {"y4", "y", "1", "0 1 1", "y", "|－|－"},
        {"y4", "-", "-"},
        {"y4", "7", "-"},
        {"y4", "1", "-"},
        {"y4", "/", "4", "1 1 '4'", "ycd", "－|4|－"},
        {"y4", "x", "6", "0 4 1", "ycxe", "4|－|－"},
        {"y4", "c", "0", "0 1 1", "", "|－|－"},
        // step 4
        {"y4/", "y", "1", "0 1 1", "y", "|4|－"},
        {"y4/", "-", "-"},
        {"y4/", "7", "5", "1 7 '4'", "ycdn", "－|4|7"},
        {"y4/", "1", "5", "1 1 '4'", "ycdn", "－|4|1"},
        {"y4/", "/", "-"},
        {"y4/", "x", "-"}, // no numerator yet: the formula is not complete
        {"y4/", "c", "0", "0 1 1", "", "|4|－"},
        // step 5
        {"y4/3", "y", "1", "0 1 1", "y", "|4|3"},
        {"y4/3", "-", "-"},
        {"y4/3", "7", "-"},
        {"y4/3", "1", "-"},
        {"y4/3", "/", "-"},
        {"y4/3", "x", "6", "1 3 '4'", "ycdnxe", "－|4|3"},
        {"y4/3", "c", "0", "0 1 1", "", "|4|3"},
        // step 6
        {"y4x", "y", "1", "0 1 1", "y", "|－|－"}, // exponent hidden too
        {"y4x", "-", "-"},
        {"y4x", "7", "-"},
        {"y4x", "1", "-"},
        {"y4x", "/", "-"},
        {"y4x", "x", "6", "0 4 1", "ycxe", "4|－|－"},
        {"y4x", "c", "0", "0 1 1", "", "|－|－"},
    };
    for (const Row &row : rows) {
        const Entry before = after(row.prefix);
        CAPTURE(before.state.step);
        CAPTURE(row.key);
        // The key is pressed on a copy, so that before stays as it was for the comparison with an
        // ignored key's result.
        Entry entry = before;
        const Key pressed = keys(row.key).front();
        const SurfaceAction action = press(entry, pressed);

        // This is checked for ignored keys too: they must return None as well as change nothing.
        CHECK(action == (pressed == Key::Clear ? SurfaceAction::ClearAndDrawGrid : SurfaceAction::None));
        // The string_view makes this compare the text; two const char pointers would compare
        // addresses.
        if (std::string_view(row.next) == "-") {
            CHECK_MESSAGE(entry == before, "an ignored key changed the entry");
            continue;
        }
        CHECK(std::to_string(entry.state.step) == row.next);
        const std::string fields = std::to_string(entry.state.flag) + ' ' + std::to_string(entry.state.bunshi) + ' '
            + bunboShown(entry.state.bunbo);
        CHECK(fields == row.fields);
        CHECK(visibleCells(entry.display) == row.visible);
        // Captions are compared even where their cells are hidden. After "y4/" and then "y", only
        // the y cell shows, yet the denominator's caption is still 4.
        CHECK(caption(entry, Cell::Coefficient) + '|' + caption(entry, Cell::Denominator) + '|'
                  + caption(entry, Cell::Numerator)
              == row.captions);
        // Clear's word follows bunbo with no space between, giving "bunbo:1clear".
        const std::string status = std::string("step:") + row.next + "  flag:" + std::to_string(entry.state.flag)
            + "  bunshi:" + std::to_string(entry.state.bunshi) + "  bunbo:" + bunboInStatus(entry.state.bunbo)
            + (pressed == Key::Clear ? "clear" : "");
        CHECK(entry.statusLine == status);
    }
}

TEST_CASE("worked example: minus three quarters")
{
    Entry entry = loaded();
    struct Step {
        char key;
        int step;
        const char *visible, *status;
    };
    // One entry goes through all the rows, so each row relies on the one before. The denominator
    // is keyed first: 4, then "/", then 3 makes three quarters.
    const Step road[] = {
        {'y', 1, "y", "step:1  flag:0  bunshi:1  bunbo:1"},
        {'-', 2, "ym", "step:2  flag:0  bunshi:1  bunbo:1"},
        {'4', 3, "ymc", "step:3  flag:0  bunshi:4  bunbo:1"},
        {'/', 4, "ymcd", "step:4  flag:1  bunshi:1  bunbo:4"},
        {'3', 5, "ymcdn", "step:5  flag:1  bunshi:3  bunbo:4"},
        {'x', 6, "ymcdnxe", "step:6  flag:1  bunshi:3  bunbo:4"},
    };
    for (const Step &s : road) {
        CAPTURE(s.key);
        press(entry, quarvelle::testing::keyFor(s.key));
        CHECK(int(entry.state.step) == s.step);
        CHECK(visibleCells(entry.display) == s.visible);
        CHECK(entry.statusLine == s.status);
    }
    CHECK(caption(entry, Cell::Coefficient) == "－");
    CHECK(caption(entry, Cell::Denominator) == "4");
    CHECK(caption(entry, Cell::Numerator) == "3");
    CHECK(press(entry, Key::Graph) == SurfaceAction::PlotShownFormula);
}

TEST_CASE("every digit writes its own ASCII digit")
{
    // Starts at 2 because a 1 straight after "y" is ignored. As a numerator 1 is accepted, so the
    // second loop starts at 1.
    for (int d = 2; d <= 9; ++d) {
        CAPTURE(d);
        const Entry whole = after("y" + std::to_string(d));
        CHECK(whole.display[Cell::Coefficient].caption == std::string(1, char('0' + d)));
        CHECK(int(whole.state.bunshi) == d);
    }
    for (int d = 1; d <= 9; ++d) {
        CAPTURE(d);
        const Entry fraction = after("y9/" + std::to_string(d));
        CHECK(fraction.display[Cell::Numerator].caption == std::string(1, char('0' + d)));
        CHECK(int(fraction.state.bunshi) == d);
    }
}

TEST_CASE("the graph key only plots a complete formula")
{
    for (const char *script : {"", "y", "y-", "y4", "y4/", "y4/3", "c"}) {
        CAPTURE(script);
        Entry entry = after(script);
        const Entry before = entry;
        // None of these scripts reaches step 6, the only step at which the graph key asks for a
        // plot. "y4/" stops at step 4, with no numerator yet.
        CHECK(press(entry, Key::Graph) == SurfaceAction::None);
        CHECK(entry.state == before.state);
        CHECK(entry.display == before.display);
    }
    // The last script has already plotted once, so a second press must plot the same formula
    // again.
    for (const char *script : {"yx", "y-x", "y4x", "y4/3x", "y4/3xg"}) {
        CAPTURE(script);
        Entry entry = after(script);
        const Entry before = entry;
        CHECK(press(entry, Key::Graph) == SurfaceAction::PlotShownFormula);
        CHECK_MESSAGE(entry == before, "plotting must not change the entry");
    }
}

// "ｙ=" starts a blank formula: no stale coefficient, exponent or fraction.
TEST_CASE("a new formula forgets the previous one")
{
    // The last script leaves its fraction unfinished: "y" must drop that as fully as a complete
    // formula.
    for (const char *previous : {"y7x", "y-7x", "y4/3x", "y4/"}) {
        CAPTURE(previous);
        const Entry entry = after(std::string(previous) + "y");
        CHECK(entry.display[Cell::Coefficient].caption == "");
        CHECK(visibleCells(entry.display) == "y");
        CHECK(int(entry.state.flag) == 0);
    }
    // Straight on to "χ2": the display shows y = x² and nothing else.
    const Entry square = after("y4/3xyx");
    // No c here, although the fraction's bar stood in that cell before: the new formula has no
    // coefficient of its own.
    CHECK(visibleCells(square.display) == "yxe");
    CHECK(square.display[Cell::Coefficient].caption == "");
}

TEST_CASE("clear keeps the fraction's captions but hides all")
{
    const Entry once = after("y-4/3xc");
    CHECK(visibleCells(once.display) == "");
    CHECK(caption(once, Cell::Denominator) == "4");
    CHECK(caption(once, Cell::Numerator) == "3");
    CHECK(once.statusLine == "step:0  flag:0  bunshi:1  bunbo:1clear");

    Entry twice = once;
    CHECK(press(twice, Key::Clear) == SurfaceAction::ClearAndDrawGrid);
    // The whole entry is compared, so a second clear must not add another "clear" to the status
    // line.
    CHECK(twice == once);
}

TEST_CASE("a key is found by its number, and a number no key has finds none")
{
    for (int number = 1; number <= keyCount; ++number) {
        const KeySpec *k = keySpecOf(number);
        // REQUIRE ends the test on null, before the next line reads through the pointer.
        REQUIRE(k != nullptr);
        CHECK(static_cast<int>(k->key) == number);
    }
    // A control's id or a page's call may be any number.
    for (int number : {0, -1, keyCount + 1, 100})
        CHECK(keySpecOf(number) == nullptr);
}
