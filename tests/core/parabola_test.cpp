// The curve as numbers: the coefficient read from the display, the points
// sampled, and the pen they are drawn with. Its pixels are the desktop's
// raster test.
#include "plot/parabola.h"
#include "support/recording_surface.h"

#include <doctest.h>

#include <cmath>

using namespace quarvelle;
using namespace quarvelle::testing;

namespace {

FormulaDisplay displayWith(const char *coefficient, const char *denominator, const char *numerator, bool minus)
{
    FormulaDisplay d;
    d[Cell::Coefficient].caption = coefficient;
    d[Cell::Denominator].caption = denominator;
    d[Cell::Numerator].caption = numerator;
    d[Cell::Minus].visible = minus;
    return d;
}

} // namespace

TEST_CASE("the leading number of a caption")
{
    struct Row {
        std::string text;
        double value;
    };
    std::vector<Row> rows = {
        {"", 0.0},  {"－", 0.0}, {"-2.5", -2.5}, {"+7", 7.0},  {".25x", 0.25}, {"12abc", 12.0},
        {"-", 0.0}, {".", 0.0},  {"3e5", 3.0},   {"inf", 0.0}, {"３", 0.0},    {" 4", 0.0},
    };
    for (int d = 1; d <= 9; ++d)
        rows.push_back({std::to_string(d), double(d)});
    for (const Row &row : rows) {
        CAPTURE(row.text);
        CHECK(parseLeadingNumber(row.text) == row.value);
    }
}

TEST_CASE("the coefficient read from the cells")
{
    struct Row {
        const char *name, *coefficient, *denominator, *numerator;
        int flag;
        bool minus;
        double a;
    };
    const Row rows[] = {
        {"whole 2", "2", "－", "－", 0, false, 2.0},          {"left out", "", "－", "－", 0, false, 1.0},
        {"left out, minus", "", "－", "－", 0, true, -1.0},   {"three quarters", "－", "4", "3", 1, false, 0.75},
        {"minus a third", "－", "3", "1", 1, true, -1.0 / 3}, {"minus nine halves", "－", "2", "9", 1, true, -4.5},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        CHECK(coefficientShown(displayWith(row.coefficient, row.denominator, row.numerator, row.minus), row.flag)
              == row.a);
    }
}

// 2001 segments from x = −10 in steps of 0.01 (by repeated addition, the last
// starting just below 10), joined end to start, each point on y = a·x². What
// the repeated addition gives bit for bit is the parity tests' to compare.
TEST_CASE("the sampled points")
{
    for (double a : {2.0, 0.75, -1.0 / 3, 1.0, -4.5}) {
        CAPTURE(a);
        const std::vector<PointF> points = parabolaPoints(a);
        REQUIRE(points.size() == 2002);
        CHECK(points.front().x == 0.0f);
        CHECK(points.front().y == float(10 - a * 100));
        // The last segment starts just below x = 10 and ends a step beyond it.
        CHECK(points[2000].x == doctest::Approx(20.0).epsilon(1e-6));
        CHECK(points.back().x > 20.0f);
        CHECK(points.back().x == doctest::Approx(20.01).epsilon(1e-6));
        for (std::size_t k = 0; k < points.size(); ++k) {
            CAPTURE(k);
            const PointF p = points[k];
            // Evenly spaced: float rounding of an accumulated step, never a skipped or repeated one.
            if (std::abs(p.x - float(k * 0.01)) > 2e-5f)
                FAIL_CHECK("x = " << p.x);
            // The curve it traces is y = a·x².
            if (std::abs((10 - p.y) - a * (p.x - 10) * (p.x - 10)) >= 1e-3 * (1 + std::abs(a) * 100))
                FAIL_CHECK("y = " << p.y);
        }
    }
}

TEST_CASE("the pen and colour of a curve, and the pen left as it was")
{
    struct Row {
        const char *name;
        double a;
        Rgb colour;
    };
    const Row rows[] = {
        {"positive", 0.5, blue},
        {"negative", -2.0, red},
        {"zero keeps the pen in force", 0.0, black},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        RecordingSurface surface;
        surface.setPenColour(black);
        surface.setPenWidth(2);
        plotParabola(surface, row.a);
        REQUIRE(surface.strokes.size() == 1);
        CHECK(surface.strokes[0].penWidth == 5);
        CHECK(surface.strokes[0].colour == row.colour);
        CHECK(surface.strokes[0].points.size() == 2002);
        CHECK(surface.penColour() == black);
        CHECK(surface.penWidth() == 1);
    }
}
