// The lesson panel's legend and table of values, from keyed lessons: which
// graphs they hold and how each is numbered, written, heard and tabled.
#include "lesson/panel_heard.h"
#include "lesson/table_of_values.h"
#include "support/keyed_lesson.h"

#include <doctest.h>

#include <numeric>
#include <string>
#include <vector>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

// What a pupil copies from the panel: the legend's lines and the table's
// rows, each value as written.
struct Expected {
    std::string text; // the formula on one line
    bool blue;
    // In order: whether there is a minus, the whole coefficient, the numerator, the denominator.
    // So −1/2 is {true, "", "1", "2"}; parts the formula lacks are empty.
    WrittenFormula written;
    std::vector<std::string> ys; // x = −3 … 3, as a textbook's table of values writes them (the oracle)
};

struct LessonCase {
    const char *name, *keys;
    std::vector<Expected> legend;
};

// Gathers a row's values as written, so that a whole row is compared with its expected texts at
// once.
std::vector<std::string> texts(const TableRow &row)
{
    std::vector<std::string> out;
    for (const TableCell &cell : row.ys)
        out.push_back(cell.text);
    return out;
}

} // namespace

TEST_CASE("the legend and the table of a lesson")
{
    // Each list is a·x² for x from −3 to 3. For a = 1/2 the first value is 9/2; for 1/9 it is 9/9,
    // written as 1.
    const std::vector<std::string> two{"18", "8", "2", "0", "2", "8", "18"};
    const std::vector<std::string> half{"9/2", "2", "1/2", "0", "1/2", "2", "9/2"};
    const std::vector<std::string> minusHalf{"−9/2", "−2", "−1/2", "0", "−1/2", "−2", "−9/2"};
    const std::vector<std::string> three{"27", "12", "3", "0", "3", "12", "27"};
    const std::vector<std::string> minusOne{"−9", "−4", "−1", "0", "−1", "−4", "−9"};
    const std::vector<std::string> nine{"81", "36", "9", "0", "9", "36", "81"};
    const std::vector<std::string> ninth{"1", "4/9", "1/9", "0", "1/9", "4/9", "1"};
    const std::vector<std::string> one{"9", "4", "1", "0", "1", "4", "9"};
    // In these scripts a fraction's denominator comes first, so "y2/1xg" is 1/2. The formula keeps
    // what was keyed while its values are reduced: "y4/2xg" reads 2/4x² but has the same values as
    // 1/2x².
    const LessonCase cases[] = {
        {"the four graphs of the lesson",
         "y2xg y2/1xg y3xg y-xg",
         {{"y = 2x²", true, {false, "2", "", ""}, two},
          {"y = 1/2x²", true, {false, "", "1", "2"}, half},
          {"y = 3x²", true, {false, "3", "", ""}, three},
          {"y = −x²", false, {true, "", "", ""}, minusOne}}},
        {"a fraction and its negative",
         "y2/1xg y-2/1xg",
         {{"y = 1/2x²", true, {false, "", "1", "2"}, half}, {"y = −1/2x²", false, {true, "", "1", "2"}, minusHalf}}},
        {"the narrowest and the widest",
         "y9xg y9/1xg",
         {{"y = 9x²", true, {false, "9", "", ""}, nine}, {"y = 1/9x²", true, {false, "", "1", "9"}, ninth}}},
        {"the same formula twice", "y2xg y2xg g", {{"y = 2x²", true, {false, "2", "", ""}, two}}},
        {"a fraction as keyed, its values in lowest terms",
         "y4/2xg",
         {{"y = 2/4x²", true, {false, "", "2", "4"}, half}}},
        {"消す, then a new lesson",
         "y2xg y3xg c y-xg yxg",
         {{"y = −x²", false, {true, "", "", ""}, minusOne}, {"y = x²", true, {false, "", "", ""}, one}}},
        {"a formula only keyed, not drawn", "y2xg y3x", {{"y = 2x²", true, {false, "2", "", ""}, two}}},
    };
    for (const LessonCase &c : cases) {
        CAPTURE(c.name);
        const KeyedLesson keyed(c.keys);
        const Legend &legend = keyed.lesson.legend();
        // The loop below indexes both lists by i, so different sizes must end the test here.
        REQUIRE(legend.size() == c.legend.size());
        // With room for as many rows as there are graphs, none is left out, and row i belongs to
        // legend entry i.
        const TableOfValues table = tableOfValues(legend, static_cast<int>(legend.size()));
        CHECK(table.more == 0);
        REQUIRE(table.rows.size() == legend.size());
        for (std::size_t i = 0; i < legend.size(); ++i) {
            CAPTURE(i);
            const LegendEntry &entry = legend[i];
            const Expected &expected = c.legend[i];
            CHECK(entry.number == int(i) + 1);
            CHECK(entry.mark == graphMark(entry.number));
            CHECK(entry.text == expected.text);
            CHECK(entry.formula == expected.written);
            CHECK(entry.colour == (expected.blue ? blue : red));
            // Heard as the plane's description and the announcements read the formula, with its number.
            CHECK(entry.graph == keyed.lesson.graphs()[i]);
            CHECK(entry.spoken == std::to_string(entry.number) + " ばん " + graphsDescription({entry.graph}));
            CHECK(table.rows[i].number == entry.number);
            CHECK(table.rows[i].colour == entry.colour);
            CHECK(texts(table.rows[i]) == expected.ys);
            for (std::size_t k = 0; k < tableXs.size(); ++k) {
                const ExactNumber y = table.rows[i].ys[k].value;
                // A value in lowest terms has gcd 1: 18/4 would give 2, where 9/2 gives 1. Zero
                // needs its own branch, since gcd(0, d) is d.
                CHECK(std::gcd(y.numerator, y.denominator) == (y.numerator == 0 ? y.denominator : 1));
                // The value is worked out again from the coefficient, sign included, so a wrong
                // numerator or sign shows even in a reduced fraction. Approx allows for rounding
                // in values such as 4/9.
                CHECK(y.value() == doctest::Approx(entry.coefficient.value() * tableXs[k] * tableXs[k]));
            }
        }
    }
}

TEST_CASE("a graph's entry as heard")
{
    const KeyedLesson keyed("y2xg y-4/3xg");
    const Legend &legend = keyed.lesson.legend();
    REQUIRE(legend.size() == 2);
    CHECK(legend[0].spoken == "1 ばん y イコール 2 エックス2乗 青");
    CHECK(legend[1].spoken == "2 ばん y イコール マイナス 4分の3 エックス2乗 赤");
    const TableRow row = tableRow(legend[1]);
    CHECK(row.spoken == "2 ばん");
    // The coefficient is −3/4, so at x = −3 the value is −3/4 · 9 = −27/4, heard with the
    // denominator first.
    CHECK(row.ys[0].spoken == "マイナス 4分の27");
    // The coefficient is negative, but at x = 0 the value is plain 0, with no minus heard or
    // written.
    CHECK(row.ys[3].spoken == "0");
    CHECK(row.ys[3].text == "0");
    CHECK(tableRow(legend[0]).ys[6].spoken == "18");
    CHECK(tableRow(legend[0]).spokenValues
          == "x が マイナス 3 のとき 18 マイナス 2 のとき 8 マイナス 1 のとき 2 0 のとき 0 1 のとき 2 2 のとき 8 3 "
             "のとき 18");
    const TableHeader header = tableHeader();
    CHECK(header.corner == "x");
    CHECK(header.xs[0].text == "−3");
    CHECK(header.xs[0].spoken == "マイナス 3");
    CHECK(header.xs[6].text == "3");
}

TEST_CASE("a new number only for a formula not yet on the plane")
{
    KeyedLesson keyed("y2xg y3xg y2xg");
    // The third graph repeats the first, so it adds no entry.
    CHECK(keyed.lesson.legend().size() == 2);
    // The same curve keyed another way is another formula, as the plane's description counts it.
    keyed.run("y4/2xg");
    REQUIRE(keyed.lesson.legend().size() == 3);
    // The repeated formula used up no number, so this one follows straight after 2.
    CHECK(keyed.lesson.legend()[2].number == 3);
    CHECK(keyed.lesson.legend().size() == keyed.lesson.graphs().size());
    keyed.run("c");
    CHECK(keyed.lesson.legend().empty());
    // 消す with nothing drawn, and keys that draw nothing, leave it empty.
    keyed.run("c y2 g y/ g");
    // "y2" stops before the exponent, and "/" straight after "y" is ignored, so neither "g" finds
    // a complete formula.
    CHECK(keyed.lesson.legend().empty());
    keyed.run("y-9/9xg");
    REQUIRE(keyed.lesson.legend().size() == 1);
    // Numbers start again at 1 once the legend has been emptied.
    CHECK(keyed.lesson.legend()[0].number == 1);
    CHECK(keyed.lesson.legend()[0].text == "y = −9/9x²");
    // At x = −3 the value is −9/9 · 9 = −9, a whole number although the formula keeps its
    // fraction.
    CHECK(texts(tableRow(keyed.lesson.legend()[0]))[0] == "−9");
}

// Every formula the keys can make: the exact coefficient is the one drawn.
TEST_CASE("the exact coefficient of every formula is the one plotted")
{
    std::vector<std::string> coefficients{""};
    // The empty string above stands for a coefficient of 1, which is never keyed as a digit: a 1
    // straight after "y" is ignored.
    for (char d = '2'; d <= '9'; ++d)
        coefficients.push_back(std::string(1, d));
    for (char den = '2'; den <= '9'; ++den)
        for (char num = '1'; num <= '9'; ++num)
            coefficients.push_back(std::string{den, '/', num});
    int checked = 0;
    for (const char *sign : {"", "-"})
        for (const std::string &coefficient : coefficients) {
            CAPTURE(coefficient);
            // The script stops before the graph key, which is pressed separately below because
            // that press returns the coefficient drawn.
            KeyedLesson keyed("y" + std::string(sign) + coefficient + "x");
            const std::optional<double> drawn = keyed.lesson.press(Key::Graph);
            REQUIRE(drawn.has_value());
            REQUIRE(keyed.lesson.legend().size() == 1);
            const ExactNumber a = keyed.lesson.legend()[0].coefficient;
            // Compared with ==, not Approx: the exact fraction turned into a double must be the
            // very number the curve was drawn with.
            CHECK(a.value() == *drawn);
            // For the empty sign, *sign is the closing '\0', which differs from '-', so the
            // expected result is false.
            CHECK(a.negative == (*sign == '-'));
            ++checked;
        }
    // Two signs times 1 bare, 8 whole and 72 fractional coefficients make 162, so a loop that
    // skipped formulas would show here.
    CHECK(checked == 2 * (1 + 8 + 8 * 9));
}

TEST_CASE("the numbers' marks")
{
    CHECK(graphMark(1) == "①");
    CHECK(graphMark(2) == "②");
    CHECK(graphMark(8) == "⑧");
    CHECK(graphMark(20) == "⑳");
    // 20 is the last number with a circled mark; from 21 on the mark is the plain number.
    CHECK(graphMark(21) == "21");
    // 162 is the highest number a legend can reach, as the keys make that many different formulas
    // and a repeat adds none.
    CHECK(graphMark(162) == "162");
}

TEST_CASE("the latest lines where a part of the panel cannot hold them all")
{
    struct Row {
        int total, room;
        LatestShown shown;
    };
    // Both expected numbers are the total less the room, and never below 0: 8 lines in room for 5
    // give 3. A negative total or room counts as 0, so 3 lines in room for −2 give 3 and not 5.
    const Row rows[] = {
        {0, 0, {0, 0}},
        {0, 3, {0, 0}},
        {3, 3, {0, 0}},
        {2, 5, {0, 0}},
        // Room for 5 of 8 shows the latest 5 and 「ほか 3 本」.
        {8, 5, {3, 3}},
        {4, 3, {1, 1}},
        {2, 1, {1, 1}},
        {3, 0, {3, 3}},
        {-1, 2, {0, 0}},
        {3, -2, {3, 3}},
    };
    for (const Row &row : rows) {
        CAPTURE(row.total);
        CAPTURE(row.room);
        CHECK(latestShown(row.total, row.room) == row.shown);
    }
    CHECK(moreText(2) == "ほか 2 本");
}

TEST_CASE("eight graphs: the table keeps the latest and counts the rest")
{
    const KeyedLesson keyed("y2xg y3xg y4xg y5xg y6xg y7xg y8xg y9xg");
    const Legend &legend = keyed.lesson.legend();
    REQUIRE(legend.size() == 8);
    CHECK(legend[7].mark == "⑧");
    const TableOfValues table = tableOfValues(legend, 5);
    CHECK(table.more == 3);
    REQUIRE(table.rows.size() == 5);
    // The rows keep their legend numbers. With 3 of 8 left out the first row is graph 4, not a new
    // 1.
    CHECK(table.rows.front().number == 4);
    CHECK(table.rows.back().number == 8);
    CHECK(table.rows.back().ys[0].text == "81");
    CHECK(tableOfValues(legend, 8).rows.size() == 8);
    CHECK(tableOfValues({}, 4).rows.empty());
}

TEST_CASE("the legend and the table as a screen reader reads their lines")
{
    const KeyedLesson keyed("y2xg y2/1xg y3xg y-xg");
    const Legend &legend = keyed.lesson.legend();
    REQUIRE(legend.size() == 4);
    // Room for all: each graph by its entry's words with its values, no count.
    const std::vector<HeardLine> all = heardLegend(legend, 4);
    REQUIRE(all.size() == 4);
    CHECK(all[0]
          == HeardLine{"1 ばん y イコール 2 エックス2乗 青",
                       "x が マイナス 3 のとき 18 マイナス 2 のとき 8 マイナス 1 のとき 2 0 のとき 0 1 のとき 2 2 "
                       "のとき 8 3 のとき 18"});
    CHECK(all[3].name == legend[3].spoken);
    // The table names a line by its number alone, where the legend reads out the whole formula;
    // the values heard are the same in both.
    CHECK(heardTable(legend, 4)[1] == HeardLine{"2 ばん", tableRow(legend[1]).spokenValues});
    // Room for three: the latest three, then the count of the one left out,
    // the same in the list and in the table.
    for (const std::vector<HeardLine> &lines : {heardLegend(legend, 3), heardTable(legend, 3)}) {
        // Three graphs and the line with the count make four.
        REQUIRE(lines.size() == 4);
        CHECK(lines[0].value == tableRow(legend[1]).spokenValues);
        CHECK(lines[2].value == tableRow(legend[3]).spokenValues);
        // The count stands last and has no values, so its second part is empty.
        CHECK(lines[3] == HeardLine{"ほか 1 本", ""});
    }
    CHECK(heardTable(legend, 3)[0].name == "2 ばん");
    // Nothing once 「消す」 has emptied the legend.
    CHECK(heardLegend({}, 4).empty());
    // An empty legend gives no lines at all, not even one with a count of 0.
    CHECK(heardTable({}, 4).empty());
}
