// Times a press of "グラフ" and of "消す" in the real window (command, draw
// and repaint), side by side with a bare QPainter drawing the same segments
// into an image of the same size and showing it the same way. Runs off screen
// at the display scale of the environment (QT_SCALE_FACTOR).
//
//   graph_press_bench [REPETITIONS]   prints medians, min-max and ratios
//   graph_press_bench --once          one press of "グラフ", for callgrind
//   graph_press_bench --full-screen [REPETITIONS]
//                                     the press in full screen on a 1920 × 1080
//                                     board, with the lesson panel shown against
//                                     the same press with it hidden
#include "app/window/form1.h"
#include "app/window/plot_view.h"
#include "lesson/layout.h"
#include "plot/grid.h"
#include "plot/parabola.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace quarvelle;

namespace {

// The bare equivalent: an image at device resolution shown 1:1 by a widget.
class BareView : public QWidget {
public:
    explicit BareView(double ratio)
        : mapping(plotSide, ratio)
        , image(mapping.deviceSide(), mapping.deviceSide(), QImage::Format_RGB32)
    {
        setFixedSize(plotSide, plotSide);
        image.fill(QColor(255, 255, 128));
    }
    void drawSegments(const std::vector<PointF> &p)
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::blue, mapping.penWidth(5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (size_t i = 1; i < p.size(); ++i)
            painter.drawLine(QLineF(mapping.toDevice(p[i - 1].x), mapping.toDevice(p[i - 1].y),
                                    mapping.toDevice(p[i].x), mapping.toDevice(p[i].y)));
    }
    void clearAndDrawGrid()
    {
        image.fill(QColor(255, 255, 128));
        QPainter painter(&image);
        for (int k = 0; k <= 20; ++k) {
            const double at = mapping.toDevice(float(k));
            const double w = mapping.penWidth(k == 10 ? 5 : (k == 5 || k == 15) ? 2 : 1);
            painter.setPen(QPen(Qt::black, w));
            painter.drawLine(QLineF(at, 0, at, image.height()));
            painter.drawLine(QLineF(0, at, image.width(), at));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(QRectF(0, 0, width(), height()), image, QRectF(image.rect()));
    }

private:
    DeviceMapping mapping;
    QImage image;
};

// A bare window around it with a formula display of seven plain labels in the
// same places, so that wiping the formula costs the bare side what it costs
// the program.
class BareWindow : public QWidget {
public:
    explicit BareWindow(double ratio)
        : view(new BareView(ratio))
    {
        setFixedSize(clientWidth, clientHeight);
        view->setParent(this);
        view->move(8, 8);
        const QRect places[] = {{512, 64, 89, 49}, {600, 64, 33, 49}, {632, 64, 41, 49}, {632, 32, 41, 49},
                                {632, 96, 41, 49}, {672, 57, 41, 49}, {704, 48, 17, 25}};
        for (const QRect &place : places) {
            auto *label = new QLabel(QStringLiteral("2"), this);
            label->setGeometry(place);
            label->setAutoFillBackground(true);
            QFont font = label->font();
            font.setPixelSize(48);
            label->setFont(font);
            formula.push_back(label);
        }
    }
    void showFormula(bool shown)
    {
        for (QLabel *label : formula)
            label->setVisible(shown);
    }

    BareView *view;
    std::vector<QLabel *> formula;
};

struct Series {
    std::vector<double> ms;
    double median() const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double max() const { return *std::max_element(ms.begin(), ms.end()); }
};

template <typename F>
double timeMs(F &&f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return timer.nsecsElapsed() / 1e6;
}

// Prints one line; with a target, says whether the ratio meets it.
void report(const char *what, double ratio, const Series &program, const Series &bare, double target)
{
    const double r = program.median() / bare.median();
    std::printf("%-6s scale %-4g program %7.3f ms [%7.3f-%7.3f]   bare %7.3f ms [%7.3f-%7.3f]   ratio %.2f%s\n", what,
                ratio, program.median(), program.min(), program.max(), bare.median(), bare.min(), bare.max(), r,
                target <= 0       ? ""
                    : r <= target ? "  ok"
                                  : "  over target");
}

// The fourth graph of the board's lesson, pressed with three on the plane:
// the lesson panel shown (its numbers, legend and table drawn again) against
// hidden (the window as it was before the panel), in turn.
int fullScreenPanel(int repetitions)
{
    Form1 form(WindowOptions{true, 1});
    form.present();
    QCoreApplication::processEvents();
    if (!form.screen() || form.size() != form.screen()->geometry().size()) {
        std::fprintf(stderr, "graph_press_bench: the full screen is not the board's\n");
        return 1;
    }
    auto key = [&](int n) { return form.findChild<QPushButton *>(QStringLiteral("Command%1").arg(n)); };
    auto keys = [&](std::initializer_list<int> numbers) {
        for (int n : numbers)
            key(n)->click();
    };
    auto *view = form.findChild<PlotView *>();
    auto *panelKey = form.findChild<QPushButton *>(QStringLiteral("LessonPanelKey"));
    if (!panelKey || !form.findChild<QWidget *>(QStringLiteral("Legend"))) {
        std::fprintf(stderr, "graph_press_bench: no lesson panel in full screen\n");
        return 1;
    }
    // y = 2x², y = ½x², y = 3x², then y = −x² keyed and waiting for 「グラフ」.
    auto threeAndTheFourthKeyed = [&] {
        keys({13, 10, 2, 14, 15, 10, 2, 12, 1, 14, 15, 10, 3, 14, 15, 10, 11, 14});
        QCoreApplication::processEvents();
    };
    // The plane's repaint draws every part of the window waiting to be drawn.
    auto press = [&] {
        return timeMs([&] {
            key(15)->click();
            view->repaint();
        });
    };
    Series shown, hidden;
    for (int i = 0; i < repetitions; ++i) {
        threeAndTheFourthKeyed();
        shown.ms.push_back(press());
        panelKey->click();
        threeAndTheFourthKeyed();
        hidden.ms.push_back(press());
        panelKey->click();
    }
    const double target = repetitions >= 20 ? 1.2 : 0;
    report("panel", form.devicePixelRatioF() * form.placement().scale, shown, hidden, target);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool fullScreen = argc > 1 && std::strcmp(argv[1], "--full-screen") == 0;
    // The full screen on a board's screen, off screen as the rest.
    QTemporaryFile board;
    if (fullScreen && board.open()) {
        board.write(R"({"screens": [{"name": "board", "x": 0, "y": 0, "width": 1920, "height": 1080, )"
                    R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        board.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + board.fileName().toUtf8());
    }
    QApplication app(argc, argv);
    if (fullScreen)
        return fullScreenPanel(argc > 2 ? std::max(1, std::atoi(argv[2])) : 200);
    const bool once = argc > 1 && std::strcmp(argv[1], "--once") == 0;
    const int repetitions = !once && argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    Form1 form;
    form.present();
    QCoreApplication::processEvents();
    auto key = [&](int n) { return form.findChild<QPushButton *>(QStringLiteral("Command%1").arg(n)); };
    auto *view = form.findChild<PlotView *>();
    // y = ½x²: the whole curve lies inside the square, the most drawing.
    for (int n : {10, 2, 12, 1, 14})
        key(n)->click();

    if (once) {
        key(15)->click();
        view->repaint();
        return 0;
    }

    const double ratio = form.devicePixelRatioF();
    BareWindow bareWindow(ratio);
    bareWindow.show();
    QCoreApplication::processEvents();
    BareView &bare = *bareWindow.view;
    const std::vector<PointF> points = parabolaPoints(0.5);

    Series programGraph, bareGraph, programClear, bareClear, programClearAgain, bareGrid;
    for (int i = 0; i < repetitions; ++i) { // alternating, so drift hits both alike
        programGraph.ms.push_back(timeMs([&] {
            key(15)->click();
            view->repaint();
        }));
        bareGraph.ms.push_back(timeMs([&] {
            bare.drawSegments(points);
            bare.repaint();
        }));
        programClear.ms.push_back(timeMs([&] {
            key(13)->click();
            view->repaint();
        }));
        bareClear.ms.push_back(timeMs([&] {
            bare.clearAndDrawGrid();
            bareWindow.showFormula(false);
            bare.repaint();
        }));
        programClearAgain.ms.push_back(timeMs([&] {
            key(13)->click();
            view->repaint();
        }));
        bareGrid.ms.push_back(timeMs([&] {
            bare.clearAndDrawGrid();
            bare.repaint();
        }));
        for (int n : {10, 2, 12, 1, 14})
            key(n)->click();
        bareWindow.showFormula(true);
        QCoreApplication::processEvents();
    }
    const double target = repetitions >= 20 ? 1.3 : 0; // a smoke run checks nothing
    report("graph", ratio, programGraph, bareGraph, target);
    report("clear", ratio, programClear, bareClear, target);
    // "消す" on an empty display against the grid alone.
    report("clear0", ratio, programClearAgain, bareGrid, 0);
    if (target > 0 && ratio == 2)
        std::printf("graph  scale 2    median %.3f ms against a quarter frame of 4 ms: %s\n", programGraph.median(),
                    programGraph.median() < 4 ? "ok" : "over");
    return 0;
}
