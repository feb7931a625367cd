/*
 * Reads the coefficient back from the display's captions and draws the curve that belongs to a
 * coefficient. coefficientShown gets its numbers through parseLeadingNumber; plotParabola takes
 * the samples from parabolaPoints and strokes them as one polyline.
 */
#include "parabola.h"

#include <cctype>
#include <charconv>

namespace quarvelle {

double parseLeadingNumber(std::string_view text)
{
    bool negative = false;
    // One sign at most is taken: in "+-3" the minus remains, no digit is found and the result is
    // 0.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only a plain decimal: from_chars would also take "inf", "nan" and exponents.
    std::size_t length = 0;
    // Set by a digit on either side of the point, so ".5" and "5." are numbers and a lone "." is
    // not.
    bool digits = false;
    while (length < text.size() && std::isdigit(static_cast<unsigned char>(text[length]))) {
        ++length;
        digits = true;
    }
    if (length < text.size() && text[length] == '.') {
        ++length;
        while (length < text.size() && std::isdigit(static_cast<unsigned char>(text[length]))) {
            ++length;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    double value = 0.0;
    std::from_chars(text.data(), text.data() + length, value, std::chars_format::fixed);
    return negative ? -value : value;
}

double coefficientShown(const FormulaDisplay &display, int flag)
{
    double a = 0.0;
    if (flag == 0)
        a = parseLeadingNumber(display[Cell::Coefficient].caption);
    // An empty cell means 1, as in y = x²; with flag 1 the quotient below replaces it.
    if (display[Cell::Coefficient].caption.empty())
        a = 1.0;
    if (flag == 1) {
        const double denominator = parseLeadingNumber(display[Cell::Denominator].caption);
        const double numerator = parseLeadingNumber(display[Cell::Numerator].caption);
        a = numerator / denominator;
    }
    // Comes last, so the sign applies to a whole coefficient, an implied 1 and a fraction alike.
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
        // The origin lies at (10, 10) and y counts downwards: with a = 1, x = 2 lands at (12, 6).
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
    // The colour in force is read before it is replaced, since a zero coefficient keeps it.
    surface.setPenColour(curveColour(a, surface.penColour()));
    const std::vector<PointF> points = parabolaPoints(a);
    surface.polyline(points);
    surface.setPenColour(black);
    surface.setPenWidth(1);
}

} // namespace quarvelle
