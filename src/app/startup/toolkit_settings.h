#pragma once

namespace quarvelle {

// Settings the toolkit reads from the environment as it starts; call each
// before it does.

// Where no D-Bus session bus is named, the D-Bus library would start one of
// its own (dbus-launch and a dbus-daemon) that lives on after the program.
// Naming only the standard per-user bus lets the toolkit go without one
// instead.
void goWithoutALaunchedSessionBus();

// No widget of the window takes text, so no input method is of use to it:
// the one a desktop names (an IME such as fcitx or ibus on Japanese desktops,
// else the toolkit's compose handler) would only be loaded and connected to
// at every start. Keys still reach their buttons.
void goWithoutAnInputMethod();

// The toolkit looks at the desktop's accessibility state once, at start-up:
// a screen reader switched on later would never find the window. Asking the
// toolkit to stay on the accessibility bus from the start lets it. A setting
// of the user's own is kept.
void stayReachableByScreenReaders();

} // namespace quarvelle
