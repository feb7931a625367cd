#include "announcer.h"

namespace quarvelle {

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    hide();
}

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    // Showing it is what screen readers read: hidden first, it is shown anew.
    hide();
    text_ = text;
    show();
}

} // namespace quarvelle
