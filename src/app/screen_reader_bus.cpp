/*
 * Sets the variable to 1 only where it is absent; an empty value counts as set.
 */
#include "screen_reader_bus.h"

#include <QByteArray>

namespace quarvelle {

void stayReachableByScreenReaders()
{
    static constexpr char variable[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, "1");
}

} // namespace quarvelle
