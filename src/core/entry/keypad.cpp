#include "keypad.h"

namespace quarvelle {

namespace {

void resetFields(EntryState &s)
{
    s.flag = 0;
    s.bunbo = 1;
    s.bunshi = 1;
}

void startFormula(Entry &e)
{
    auto &d = e.display;
    d[Cell::YEquals].visible = true;
    for (Cell c : {Cell::Minus, Cell::Coefficient, Cell::Denominator, Cell::Numerator, Cell::X, Cell::Exponent})
        d[c].visible = false;
    // A new formula starts blank: a stale coefficient or exponent from the
    // previous one would otherwise be plotted or shown without being keyed.
    d[Cell::Coefficient].caption.clear();
    resetFields(e.state);
    e.state.step = 1;
}

void enterDigit(Entry &e, int digit)
{
    auto &s = e.state;
    const bool intoCoefficient = s.step == 1 || s.step == 2;
    const bool intoNumerator = s.step == 4;
    // A coefficient of 1 is written by leaving it out, so "１" only serves as a numerator.
    if (!intoNumerator && (!intoCoefficient || digit == 1))
        return;
    CellView &cell = e.display[intoNumerator ? Cell::Numerator : Cell::Coefficient];
    s.bunshi = static_cast<std::int16_t>(digit);
    cell.caption = std::string(1, static_cast<char>('0' + digit));
    cell.visible = true;
    s.step = intoNumerator ? 5 : 3;
}

void makeFraction(Entry &e)
{
    auto &s = e.state;
    auto &d = e.display;
    if (s.step != 3)
        return;
    s.bunbo = d[Cell::Coefficient].caption;
    s.bunshi = 1;
    d[Cell::Denominator].caption = std::get<std::string>(s.bunbo);
    d[Cell::Coefficient].caption = "－";
    d[Cell::Denominator].visible = true;
    s.flag = 1;
    s.step = 4;
}

void completeWithXSquared(Entry &e)
{
    // At step 4 no numerator has been keyed yet: completing there would plot
    // whatever the hidden numerator cell still holds.
    if (e.state.step == 0 || e.state.step == 4)
        return;
    e.display[Cell::X].visible = true;
    e.display[Cell::Exponent].visible = true;
    e.state.step = 6;
}

void clearAll(Entry &e)
{
    e.state.step = 0;
    resetFields(e.state);
    for (CellView &cell : e.display.cells)
        cell.visible = false;
    e.display[Cell::Coefficient].caption.clear();
}

} // namespace

void loadEntry(Entry &entry)
{
    entry.state.step = 0;
    entry.state.bunbo = 1;
    entry.state.bunshi = 1;
    entry.statusLine = statusText(entry.state, false);
}

SurfaceAction press(Entry &entry, Key key)
{
    SurfaceAction action = SurfaceAction::None;
    bool clearSuffix = false;
    switch (key) {
    case Key::YEquals:
        startFormula(entry);
        break;
    case Key::Minus:
        if (entry.state.step == 1) {
            entry.display[Cell::Minus].visible = true;
            entry.state.step = 2;
        }
        break;
    case Key::Fraction:
        makeFraction(entry);
        break;
    case Key::XSquared:
        completeWithXSquared(entry);
        break;
    case Key::Clear:
        clearAll(entry);
        clearSuffix = true;
        action = SurfaceAction::ClearAndDrawGrid;
        break;
    case Key::Graph:
        if (entry.state.step == 6)
            action = SurfaceAction::PlotShownFormula;
        break;
    default:
        enterDigit(entry, digitOf(key));
        break;
    }
    entry.statusLine = statusText(entry.state, clearSuffix);
    return action;
}

} // namespace quarvelle
