// What a screen reader is given to say, from the core alone: after each key
// the one announcement of what it did, and the surface's graphs in words
// that speech reads as they are meant.
#include "lesson/lesson.h"
#include "support/key_script.h"
#include "support/recording_surface.h"

#include <doctest.h>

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
        {"drawn, blue", "y2xg", "y イコール 2 エックス2乗 のグラフ、青"},
        {"drawn, red fraction", "y-4/3xg", "y イコール マイナス 4分の3 エックス2乗 のグラフ、赤"},
        {"a of one", "yxg", "y イコール エックス2乗 のグラフ、青"},
        {"drawn again", "y2xgg", "y イコール 2 エックス2乗 のグラフ、青"},
        {"graphs cleared", "y2xgc", "グラフを消しました"},
        {"formula cleared", "y2c", "消しました"},
        {"nothing to clear", "c", "消しました"},
        {"new formula after a graph", "y2xgy", "y イコール"},
        // Keys that do not fit change nothing, and nothing is said.
        {"graph before x squared", "y2g", ""},
        {"second minus", "y--", ""},
        {"digit after x squared", "y2x3", ""},
        {"digit before y =", "5", ""},
        {"y = again", "yy", ""},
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
    CHECK(keyed.lesson.announcement() == "");
}

// Listed as heard, in the order drawn, each once; never typographic ("x²" is
// read "x superscript 2").
TEST_CASE("graphs are listed as spoken")
{
    Keyed keyed;
    keyed.run("y2xg y-3/1xg yxg y2xg");
    CHECK(graphsDescription(keyed.lesson.graphs())
          == "y イコール 2 エックス2乗 青、y イコール マイナス 3分の1 エックス2乗 赤、y イコール エックス2乗 青");
    for (const Graph &graph : keyed.lesson.graphs())
        for (const char *typographic : {"²", "=", "(", "/", "x"}) {
            CAPTURE(graph.formula);
            CHECK(graph.formula.find(typographic) == std::string::npos);
        }
    keyed.run("c");
    CHECK(keyed.lesson.graphs().empty());
    CHECK(graphsDescription(keyed.lesson.graphs()) == "");
}
