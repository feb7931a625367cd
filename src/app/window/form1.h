#pragma once

#include "entry/fingers.h"
#include "lesson/axis_numbers.h"
#include "lesson/lesson.h"
#include "lesson/lesson_panel.h"
#include "lesson/panel_key.h"
#include "lesson/placement.h"
#include "lesson/quit_key.h"
#include "startup/window_fit.h"
#include "startup/window_options.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <array>

class QKeyEvent;
class QLabel;
class QEventPoint;
class QPushButton;
class QScreen;

namespace quarvelle {

class LegendView;
class PlotView;
class TableView;

// The one window: keypad, formula display, drawing surface and status line.
// It only binds the lesson to the screen.
class Form1 final : public QWidget {
    Q_OBJECT
public:
    explicit Form1(WindowOptions options = {}, QWidget *parent = nullptr);
    ~Form1() override;

    const Lesson &lesson() const { return lesson_; }
    // Where the layout lies in the window now.
    const Placement &placement() const { return placement_; }

    // What a screen reader reads, in reading order: the drawing surface, the
    // formula panel and the keys.
    QList<QWidget *> readableParts() const;

    // In full screen: whether the lesson panel (the graphs' numbers on the
    // plane, the axis numbers, the legend and the table) is shown.
    bool lessonPanelShown() const { return panelShown_; }

    // Shows the window, then gives it its fonts and icon. The window maps
    // while fontconfig starts up, and both are in place before the first paint.
    void present();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildKeypad();
    void buildFormulaDisplay();
    void buildPlot();
    void buildStatusLine();
    void buildQuitKey();
    void buildLessonPanel();
    void showLessonPanel(bool shown);
    void placeAxisNumbers();
    // What the lesson panel shows after a key: drawn again where the
    // legend, which held `before` graphs, changed.
    void mirrorLessonPanel(std::size_t before);
    void stackAndOrderFocus();
    void applyFonts();
    void place(const Placement &placement);
    void followScreen(QScreen *screen);
    // With --scale, the window as large as its screen holds: before it is
    // shown, and again once the window system has framed it; told once.
    void rescale(double scale);
    void fitFramedWindow();

    QPushButton *button(Key key) const;
    // The keys beside the window in full screen, and a finger on them.
    QPushButton *besideKey(BesideKey key) const;
    std::optional<BesideKey> besideKeyAt(QPointF position) const;
    void touchBesideKeys(bool cancelled, const QEventPoint &point);
    std::optional<Key> keyAt(QPointF position) const;
    // The keyboard on one of the window's keys; true when it was taken.
    bool keyboardOnKey(QPushButton *key, const QKeyEvent *event);
    void onKey(int id);
    void mirrorEntry();
    void describeForScreenReaders();
    // The focus mark: where it goes round a part, and asking for it to be
    // painted (or painted away) there.
    std::optional<Box> markedBox(const QWidget *part) const;
    void repaintMark(const QWidget *part);
    void showFocusMark(bool shown);

    WindowOptions options_;
    Placement placement_;
    bool fontsApplied_ = false;
    // The fit decided as the window opened, until it is framed and told.
    WindowFit openingFit_;
    QPointer<QScreen> openedOn_;
    bool framedFitPending_ = false;
    QMetaObject::Connection screenResized_;
    QMetaObject::Connection focusFollowed_;
    PlotView *picture_ = nullptr;
    Lesson lesson_;
    std::array<QLabel *, cellCount> cellLabels_{};
    QLabel *statusLabel_ = nullptr;
    QLabel *formulaPanel_ = nullptr;
    std::array<QPushButton *, keyCount> keys_{}; // by key number
    QPushButton *lastPressed_ = nullptr;
    // The key Space went down on, held until Space comes up; the keyboard
    // key that last came up, and when.
    QPushButton *heldBySpace_ = nullptr;
    struct {
        const QPushButton *on;
        int key;
        qint64 time; // by clock_, -1 before any
    } lastUp_{nullptr, 0, -1};
    QElapsedTimer clock_;
    Fingers fingers_;
    FingersOn<BesideKey> besideFingers_;
    std::array<QLabel *, axisLabels.size()> axisLabels_{};
    // In full screen only: the key that ends the program, and its box.
    QPushButton *quitKey_ = nullptr;
    Box quitBox_{};
    // In full screen only: the lesson panel beside the window, and its key.
    PanelLayout panelLayout_{};
    QPushButton *panelKey_ = nullptr;
    LegendView *legendView_ = nullptr;
    TableView *tableView_ = nullptr;
    bool panelShown_ = false;
    // Since the keyboard last moved or used the focus, and no pointer pressed.
    bool focusMarkShown_ = false;
};

} // namespace quarvelle
