#pragma once

namespace quarvelle {

// No widget of the window takes text, so no input method is of use to it:
// the one a desktop names (an IME such as fcitx or ibus on Japanese desktops,
// else the toolkit's compose handler) would only be loaded and connected to
// at every start. Keys still reach their buttons. Call before the toolkit
// starts.
void goWithoutAnInputMethod();

} // namespace quarvelle
