#pragma once

#include "lesson/lesson.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace quarvelle {

class PlotView;

// The one window: keypad, formula display, drawing surface and status line.
// It only binds the lesson to the screen.
class Form1 final : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    const Lesson &lesson() const { return lesson_; }

    // Shows the window, then gives it its fonts and icon. The window maps
    // while fontconfig starts up, and both are in place before the first paint.
    void present();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildKeypad();
    void buildFormulaDisplay();
    void buildPlot();
    void buildStatusLine();
    void stackAndOrderFocus();
    void applyFonts();

    void onKey(int id);
    void mirrorEntry();
    void describeForScreenReaders();

    PlotView *picture_ = nullptr;
    Lesson lesson_;
    std::array<QLabel *, cellCount> cellLabels_{};
    QLabel *statusLabel_ = nullptr;
    QLabel *formulaPanel_ = nullptr;
    std::array<QPushButton *, keyCount> keys_{};
};

} // namespace quarvelle
