#pragma once

namespace quarvelle {

// Where no D-Bus session bus is named, the D-Bus library would start one of
// its own (dbus-launch and a dbus-daemon) that lives on after the program.
// Naming only the standard per-user bus lets the toolkit go without one
// instead. Call before the toolkit starts.
void goWithoutALaunchedSessionBus();

} // namespace quarvelle
