#pragma once

namespace quarvelle {

// The toolkit looks at the desktop's accessibility state once, at start-up:
// a screen reader switched on later would never find the window. Asking the
// toolkit to stay on the accessibility bus from the start lets it. Call
// before the toolkit starts; a setting of the user's own is kept.
void stayReachableByScreenReaders();

} // namespace quarvelle
