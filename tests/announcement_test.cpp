// What a screen reader is given to say, from the core alone: after each key
// the one announcement of what it did, and the surface's graphs in words
// that speech reads as they are meant.
#include "lesson/lesson.h"
#include "support/key_script.h"
#include "support/recording_surface.h"

#include <QTest>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

QString q(const std::string &text) { return QString::fromStdString(text); }

const QString notFitting = QString::fromUtf8(notFittingAnnouncement);

} // namespace

class AnnouncementTest : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingSurface> surface;
    std::unique_ptr<Lesson> lesson;

    void run(const char *script)
    {
        for (Key key : keys(script))
            lesson->press(key);
    }

private slots:
    void init()
    {
        surface = std::make_unique<RecordingSurface>();
        lesson = std::make_unique<Lesson>(*surface);
        lesson->load();
    }

    void nothingIsSaidAtStartUp() { QCOMPARE(q(lesson->announcement()), QString()); }

    // The announcement after the last key of the script.
    void afterTheLastKey_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("heard");
        QTest::newRow("y =") << "y" << "y イコール";
        QTest::newRow("coefficient") << "y2" << "y イコール 2";
        QTest::newRow("x squared") << "y2x" << "y イコール 2 エックス2乗";
        QTest::newRow("drawn, blue") << "y2xg" << "y イコール 2 エックス2乗 のグラフ 青";
        QTest::newRow("drawn, red fraction") << "y-4/3xg" << "y イコール マイナス 4分の3 エックス2乗 のグラフ 赤";
        QTest::newRow("a of one") << "yxg" << "y イコール エックス2乗 のグラフ 青";
        QTest::newRow("drawn again") << "y2xgg" << "y イコール 2 エックス2乗 のグラフ 青";
        QTest::newRow("graphs cleared") << "y2xgc" << "グラフを消しました";
        QTest::newRow("formula cleared") << "y2c" << "消しました";
        QTest::newRow("nothing to clear") << "c" << "消しました";
        QTest::newRow("new formula after a graph") << "y2xgy" << "y イコール";
        // Keys that do not fit change nothing, and say so.
        QTest::newRow("graph before x squared") << "y2g" << notFitting;
        QTest::newRow("second minus") << "y--" << notFitting;
        QTest::newRow("digit after x squared") << "y2x3" << notFitting;
        QTest::newRow("digit before y =") << "5" << notFitting;
        QTest::newRow("fraction before a digit") << "y/" << notFitting;
        QTest::newRow("x squared before a numerator") << "y4/x" << notFitting;
        QTest::newRow("second x squared") << "y2xx" << notFitting;
        QTest::newRow("one as a coefficient") << "y1" << notFitting;
        QTest::newRow("graph after clear") << "y2xgcg" << notFitting;
        // ｙ= always starts a formula afresh, even one just begun.
        QTest::newRow("y = again") << "yy" << "y イコール";
    }
    void afterTheLastKey()
    {
        QFETCH(QString, keys);
        QFETCH(QString, heard);
        run(keys.toLatin1().constData());
        QCOMPARE(q(lesson->announcement()), heard);
    }

    // Only what the last key did: a key that does nothing after a graph
    // does not say the graph again.
    void eachKeyIsSaidOnce()
    {
        run("y2xg");
        QVERIFY(!lesson->announcement().empty());
        run("3");
        QCOMPARE(q(lesson->announcement()), QString::fromUtf8(notFittingAnnouncement));
    }

    // Heard in Japanese voices too: no punctuation that speech reads out
    // as a word, in anything a key makes heard or the plane describes.
    void noPunctuationIsHeard()
    {
        for (const char *script : {"y2xg", "y-4/3xg yxg", "y2xgc", "y2xg3", "5", "yxgy-2/1xg"}) {
            init();
            std::vector<std::string> heard;
            for (Key key : keys(script)) {
                lesson->press(key);
                heard.push_back(lesson->announcement());
                heard.push_back(planeDescription(lesson->graphs()));
                heard.push_back(planeLabel(lesson->graphs()));
            }
            for (const std::string &text : heard)
                for (const char *mark : {"、", "。", ",", ".", "，", "．"})
                    QVERIFY2(text.find(mark) == std::string::npos, (std::string(script) + ": " + text).c_str());
        }
    }

    // The plane says when it is empty, else how many graphs it holds before
    // listing them.
    void planeTellsItsState_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("description");
        QTest::newRow("start") << "" << "グラフはありません";
        QTest::newRow("one") << "y2xg" << "グラフは1本 y イコール 2 エックス2乗 青";
        QTest::newRow("the same twice") << "y2xgg" << "グラフは1本 y イコール 2 エックス2乗 青";
        QTest::newRow("two") << "y2xg y-3/1xg"
                             << "グラフは2本 y イコール 2 エックス2乗 青 y イコール マイナス 3分の1 エックス2乗 赤";
        QTest::newRow("cleared") << "y2xg yxgc" << "グラフはありません";
    }
    void planeTellsItsState()
    {
        QFETCH(QString, keys);
        QFETCH(QString, description);
        run(keys.toLatin1().constData());
        QCOMPARE(q(planeDescription(lesson->graphs())), description);
        QCOMPARE(q(planeLabel(lesson->graphs())), "座標平面 " + description);
    }

    // Listed as heard, in the order drawn, each once; never typographic
    // ("x²" is read "x superscript 2").
    void graphsAreListedAsSpoken()
    {
        run("y2xg y-3/1xg yxg y2xg");
        QCOMPARE(q(graphsDescription(lesson->graphs())),
                 "y イコール 2 エックス2乗 青 y イコール マイナス 3分の1 エックス2乗 赤 y イコール エックス2乗 青");
        for (const Graph &graph : lesson->graphs())
            for (const char *typographic : {"²", "=", "(", "/", "x"})
                QVERIFY2(graph.formula.find(typographic) == std::string::npos, graph.formula.c_str());
        run("c");
        QVERIFY(lesson->graphs().empty());
        QCOMPARE(q(graphsDescription(lesson->graphs())), QString());
    }
};

QTEST_MAIN(AnnouncementTest)
#include "announcement_test.moc"
