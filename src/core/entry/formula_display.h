#pragma once

#include <array>
#include <string>

namespace quarvelle {

// The cells of the formula display, one per label of the window.
enum class Cell {
    YEquals,     // Label1  " ｙ = "
    Minus,       // Label2  "-"
    Coefficient, // Label3  digit, or the fraction bar
    Denominator, // Label4
    Numerator,   // Label5
    X,           // Label6  "χ"
    Exponent,    // Label12 "2"
};
inline constexpr int cellCount = 7;

struct CellView {
    std::string caption; // UTF-8
    bool visible = false;

    bool operator==(const CellView &) const = default;
};

// What the formula display shows. The keypad writes it, the window mirrors it
// onto labels and the plot reads the coefficient back from it.
struct FormulaDisplay {
    std::array<CellView, cellCount> cells{{
        {" ｙ = ", false},
        {"-", false},
        {"", false},
        {"－", false},
        {"－", false},
        {"χ", false},
        {"2", false},
    }};

    CellView &operator[](Cell cell) { return cells[static_cast<int>(cell)]; }
    const CellView &operator[](Cell cell) const { return cells[static_cast<int>(cell)]; }
    bool operator==(const FormulaDisplay &) const = default;
};

} // namespace quarvelle
