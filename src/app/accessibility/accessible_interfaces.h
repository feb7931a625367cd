#pragma once

namespace quarvelle {

// What screen readers get from the window: a frame named by its title, whose
// parts are the drawing surface (an image described by its graphs), the
// formula panel (the whole formula as its name) and the keys, each described
// by the formula or, the key just pressed, by what it did. The formula's pieces and the diagnostic status line
// are drawn only, never read.
// Installed once, before the window's first accessible interface is asked for.
void installAccessibleInterfaces();

} // namespace quarvelle
