#include "parabola.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// The curve is drawn through sums of 0.01 each rounded as IEEE 754 rounds it,
// and the coefficient is a quotient: a build allowed to reorder, fuse into
// reciprocals, drop signed zeros or assume no infinities would draw another
// number of points, or other points, without a word. Stop it here instead.
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__) || defined(__ASSOCIATIVE_MATH__) \
    || defined(__RECIPROCAL_MATH__) || defined(__NO_SIGNED_ZEROS__)                                                    \
    || (defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0)
#error                                                                                                                 \
    "quarvelle: the parabola's sampling needs IEEE 754 arithmetic as written: build without -ffast-math, -ffinite-math-only, -fassociative-math, -freciprocal-math, -fno-signed-zeros (or -funsafe-math-optimizations), and without excess precision"
#endif

namespace quarvelle {

double parseLeadingNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Plain ASCII decimals only, read by hand: strtod follows the process's
    // locale and would take "inf", "nan" and exponents, and not every
    // standard library has a floating-point from_chars.
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::uint64_t mantissa = 0;
    int digits = 0, kept = 0, scale = 0; // value = mantissa × 10^-scale (× 10^dropped)
    int dropped = 0;
    auto take = [&](char c, bool afterPoint) {
        ++digits;
        if (kept < 19) {
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
            if (mantissa != 0)
                ++kept;
            if (afterPoint)
                ++scale;
        } else if (!afterPoint) {
            ++dropped;
        }
    };
    std::size_t i = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        take(text[i], false);
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            take(text[i], true);
    if (digits == 0)
        return 0.0;
    // Mantissa and power of ten both exact as doubles: one division or
    // multiplication, correctly rounded. Longer numbers come close enough.
    double value = static_cast<double>(mantissa);
    const int exponent = dropped - scale;
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    for (int e = exponent; e != 0;) {
        const int step = std::min(std::abs(e), 22);
        value = e < 0 ? value / powersOfTen[step] : value * powersOfTen[step];
        e += e < 0 ? step : -step;
    }
    return negative ? -value : value;
}

double coefficientShown(const FormulaDisplay &display, int flag)
{
    double a = 0.0;
    if (flag == 0)
        a = parseLeadingNumber(display[Cell::Coefficient].caption);
    if (display[Cell::Coefficient].caption.empty())
        a = 1.0;
    if (flag == 1) {
        const double denominator = parseLeadingNumber(display[Cell::Denominator].caption);
        const double numerator = parseLeadingNumber(display[Cell::Numerator].caption);
        a = numerator / denominator;
    }
    if (display[Cell::Minus].visible)
        a = -a;
    return a;
}

std::vector<PointF> parabolaPoints(double a)
{
    std::vector<PointF> points;
    points.reserve(2002);
    // i drifts away from the exact hundredths by repeated addition; the curve
    // is drawn through exactly those values.
    for (double i = -10.0; i <= 10.0; i += 0.01) {
        const double next = i + 0.01;
        if (points.empty())
            points.push_back({static_cast<float>(i + 10), static_cast<float>(10 - ((a * i) * i))});
        points.push_back({static_cast<float>(next + 10), static_cast<float>(10 - ((a * next) * next))});
    }
    return points;
}

Rgb curveColour(double a, Rgb current)
{
    if (a > 0)
        return blue;
    if (a < 0)
        return red;
    return current;
}

void plotParabola(Surface &surface, double a)
{
    surface.setPenWidth(5);
    surface.setPenColour(curveColour(a, surface.penColour()));
    const std::vector<PointF> points = parabolaPoints(a);
    surface.polyline(points);
    surface.setPenColour(black);
    surface.setPenWidth(1);
}

} // namespace quarvelle
