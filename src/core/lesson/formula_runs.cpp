/*
 * Lays out a mark and a formula as text runs from left to right, stacking a fraction around its
 * bar. laidOut serves both the drawing and the measuring, so the width reported is that of the
 * runs actually produced.
 */
#include "formula_runs.h"

#include "text_extent.h"

#include <algorithm>

namespace quarvelle {

namespace {

constexpr int spacing = 4; // between the mark and the formula, and round a fraction

// Collects runs at a moving position: each add starts where the last one ended, so the order of
// calls is the order on the line.
class Runs {
public:
    explicit Runs(Box line)
        : line_(line)
        , x_(line.left)
    {
    }

    // A run as high as the line, or (top, height) within it.
    void add(std::string text, double points, int top, int height)
    {
        // Measured in its own statement, before the text is moved away.
        const int width = textWidthFor(text, pixelsForPoints(points));
        add(std::move(text), points, top, height, width);
    }
    void add(std::string text, double points, int top, int height, int width)
    {
        runs_.texts.push_back({std::move(text), {x_, line_.top + top, width, height}, points});
        x_ += width;
    }
    // A negative count steps back, which lets two runs share one place.
    void skip(int pixels) { x_ += pixels; }
    int end() const { return x_; }
    FormulaRuns &runs() { return runs_; }

private:
    Box line_;
    int x_;
    FormulaRuns runs_;
};

Runs laidOut(std::string_view mark, const WrittenFormula &formula, Box line)
{
    Runs runs(line);
    const int h = line.height, half = h / 2;
    runs.add(std::string(mark), legendPointSize, 0, h);
    runs.skip(spacing);
    runs.add(std::string(formulaLead), legendPointSize, 0, h);
    if (formula.minus)
        runs.add(std::string(formulaMinus), legendPointSize, 0, h);
    if (formula.stacked()) {
        const int small = pixelsForPoints(legendSmallPointSize);
        // Both parts get the wider one's width plus spacing on each side, so they and the bar
        // cover the same columns.
        const int width =
            std::max(textWidthFor(formula.numerator, small), textWidthFor(formula.denominator, small)) + 2 * spacing;
        const Box bar{runs.end(), line.top + half - 1, width, 2};
        runs.add(formula.numerator, legendSmallPointSize, 0, half - 1, width);
        runs.skip(-width);
        runs.add(formula.denominator, legendSmallPointSize, half + 1, h - half - 1, width);
        runs.runs().hasBar = true;
        runs.runs().bar = bar;
    } else if (!formula.whole.empty()) {
        runs.add(formula.whole, legendPointSize, 0, h);
    }
    runs.add(std::string(formulaVariable), legendPointSize, 0, h);
    runs.add(std::string(formulaExponent), legendSmallPointSize, 0, half);
    return runs;
}

} // namespace

FormulaRuns formulaRuns(std::string_view mark, const WrittenFormula &formula, Box line)
{
    return laidOut(mark, formula, line).runs();
}

int formulaRunsWidth(std::string_view mark, const WrittenFormula &formula)
{
    // Starting at left 0 makes the end position the width.
    return laidOut(mark, formula, {0, 0, 0, legendLineHeight}).end();
}

} // namespace quarvelle
