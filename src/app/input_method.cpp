/*
 * Overwrites QT_IM_MODULE for this process, whatever value it had before.
 */
#include "input_method.h"

#include <QByteArray>
#include <QtGlobal>

namespace quarvelle {

void goWithoutAnInputMethod() { qputenv("QT_IM_MODULE", QByteArrayLiteral("none")); }

} // namespace quarvelle
