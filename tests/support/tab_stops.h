#pragma once

#include <QStringList>
#include <QWidget>

namespace quarvelle::testing {

// The names of the widgets that Tab stops at, `count` of them from `first`.
inline QStringList tabStops(QWidget *first, int count)
{
    QStringList order;
    QWidget *w = first;
    for (int i = 0; i < count; ++i) {
        order << w->objectName();
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
    }
    return order;
}

} // namespace quarvelle::testing
