#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace quarvelle {

// The lesson panel's legend as a list, an item per graph named by its
// number and formula as the announcements read them and described by its
// values; its table of values as a table, a row per graph headed by its
// number, a column per x headed by it. Null for any other object.
QAccessibleInterface *lessonPanelAccessibleFor(const QString &className, QObject *object);

} // namespace quarvelle
