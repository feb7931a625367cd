// What a screen reader is given to say, from the core alone: after each key
// the one announcement of what it did, and the surface's graphs in words
// that speech reads as they are meant.
#include "entry/formula_text.h"
#include "lesson/lesson.h"
#include "support/key_script.h"
#include "support/recording_surface.h"

#include <doctest.h>

#include <string>
#include <vector>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

struct Keyed {
    RecordingSurface surface;
    Lesson lesson{surface};

    Keyed() { lesson.load(); }
    void run(std::string_view script)
    {
        for (Key key : keys(script))
            lesson.press(key);
    }
};

} // namespace

TEST_CASE("nothing is said at start-up")
{
    Keyed keyed;
    CHECK(keyed.lesson.announcement() == "");
}

TEST_CASE("the announcement after the last key")
{
    struct Row {
        const char *name, *keys, *heard;
    };
    const Row rows[] = {
        {"y =", "y", "y イコール"},
        {"coefficient", "y2", "y イコール 2"},
        {"x squared", "y2x", "y イコール 2 エックス2乗"},
        {"drawn, blue", "y2xg", "y イコール 2 エックス2乗 のグラフ 青"},
        {"drawn, red fraction", "y-4/3xg", "y イコール マイナス 4分の3 エックス2乗 のグラフ 赤"},
        {"a of one", "yxg", "y イコール エックス2乗 のグラフ 青"},
        {"drawn again", "y2xgg", "y イコール 2 エックス2乗 のグラフ 青"},
        {"graphs cleared", "y2xgc", "グラフを消しました"},
        {"formula cleared", "y2c", "消しました"},
        {"nothing to clear", "c", "消しました"},
        {"new formula after a graph", "y2xgy", "y イコール"},
        // Keys that do not fit change nothing, and say so.
        {"graph before x squared", "y2g", notFittingAnnouncement},
        {"second minus", "y--", notFittingAnnouncement},
        {"digit after x squared", "y2x3", notFittingAnnouncement},
        {"digit before y =", "5", notFittingAnnouncement},
        {"fraction before a digit", "y/", notFittingAnnouncement},
        {"x squared before a numerator", "y4/x", notFittingAnnouncement},
        {"second x squared", "y2xx", notFittingAnnouncement},
        {"one as a coefficient", "y1", notFittingAnnouncement},
        {"graph after clear", "y2xgcg", notFittingAnnouncement},
        // ｙ= always starts a formula afresh, even one just begun.
        {"y = again", "yy", "y イコール"},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        Keyed keyed;
        keyed.run(row.keys);
        CHECK(keyed.lesson.announcement() == row.heard);
    }
}

// Only what the last key did: a key that does nothing after a graph does not
// say the graph again.
TEST_CASE("each key is said once")
{
    Keyed keyed;
    keyed.run("y2xg");
    CHECK_FALSE(keyed.lesson.announcement().empty());
    keyed.run("3");
    CHECK(keyed.lesson.announcement() == notFittingAnnouncement);
}

// Heard in Japanese voices too: no punctuation that speech reads out as a
// word, in anything a key makes heard or the plane describes.
TEST_CASE("no punctuation is heard")
{
    for (const char *script : {"y2xg", "y-4/3xg yxg", "y2xgc", "y2xg3", "5", "yxgy-2/1xg"}) {
        Keyed keyed;
        std::vector<std::string> heard;
        for (Key key : keys(script)) {
            keyed.lesson.press(key);
            heard.push_back(keyed.lesson.announcement());
            heard.push_back(planeDescription(keyed.lesson.graphs()));
            heard.push_back(planeLabel(keyed.lesson.graphs()));
            heard.push_back(formulaPanelText(keyed.lesson.entry().display));
        }
        for (const std::string &text : heard)
            for (const char *mark : {"、", "。", ",", ".", "，", "．"}) {
                CAPTURE(script);
                CAPTURE(text);
                CHECK(text.find(mark) == std::string::npos);
            }
    }
}

// The plane says when it is empty, else how many graphs it holds before
// listing them.
TEST_CASE("the plane tells its state")
{
    struct Row {
        const char *keys, *description;
    };
    const Row rows[] = {
        {"", "グラフはありません"},
        {"y2xg", "グラフは1本 y イコール 2 エックス2乗 青"},
        {"y2xgg", "グラフは1本 y イコール 2 エックス2乗 青"},
        {"y2xg y-3/1xg", "グラフは2本 y イコール 2 エックス2乗 青 y イコール マイナス 3分の1 エックス2乗 赤"},
        {"y2xg yxgc", "グラフはありません"},
    };
    for (const Row &row : rows) {
        CAPTURE(row.keys);
        Keyed keyed;
        keyed.run(row.keys);
        CHECK(planeDescription(keyed.lesson.graphs()) == row.description);
        CHECK(planeLabel(keyed.lesson.graphs()) == std::string("座標平面 ") + row.description);
    }
}

// The formula panel is never empty: before anything is keyed and after
// 「消す」 it says there is no formula; else it holds the formula as spoken.
TEST_CASE("the formula panel tells its state")
{
    struct Row {
        const char *keys, *panel;
    };
    const Row rows[] = {
        {"", "式はありません"},
        {"y", "y イコール"},
        {"y-4/", "y イコール マイナス 4分の"},
        {"y2xg", "y イコール 2 エックス2乗"},
        {"y2xgc", "式はありません"},
        {"y2c", "式はありません"},
        {"y2xg3", "y イコール 2 エックス2乗"},
    };
    for (const Row &row : rows) {
        CAPTURE(row.keys);
        Keyed keyed;
        keyed.run(row.keys);
        CHECK(formulaPanelText(keyed.lesson.entry().display) == row.panel);
    }
}

// Listed as heard, in the order drawn, each once; never typographic ("x²" is
// read "x superscript 2").
TEST_CASE("graphs are listed as spoken")
{
    Keyed keyed;
    keyed.run("y2xg y-3/1xg yxg y2xg");
    CHECK(graphsDescription(keyed.lesson.graphs())
          == "y イコール 2 エックス2乗 青 y イコール マイナス 3分の1 エックス2乗 赤 y イコール エックス2乗 青");
    for (const Graph &graph : keyed.lesson.graphs())
        for (const char *typographic : {"²", "=", "(", "/", "x"}) {
            CAPTURE(graph.formula);
            CHECK(graph.formula.find(typographic) == std::string::npos);
        }
    keyed.run("c");
    CHECK(keyed.lesson.graphs().empty());
    CHECK(graphsDescription(keyed.lesson.graphs()) == "");
}
