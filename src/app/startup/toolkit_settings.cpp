/*
 * Prepares environment variables before the toolkit reads them; the bus address and accessibility
 * setting yield to existing values, while the input method is overwritten.
 */
#include "toolkit_settings.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>

namespace quarvelle {

void goWithoutALaunchedSessionBus()
{
#if defined(__unix__) && !defined(__APPLE__)
    const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty address counts as unset, so setenv needs its overwrite flag.
    if (!address || !*address)
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:runtime=yes", 1);
#endif
}

void goWithoutAnInputMethod() { qputenv("QT_IM_MODULE", QByteArrayLiteral("none")); }

void stayReachableByScreenReaders()
{
    static constexpr char variable[] = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, "1");
}

} // namespace quarvelle
