#pragma once

#include <QIcon>

namespace quarvelle {

// The window and application icon, at 32 × 32 and 64 × 64; the toolkit
// scales between them.
QIcon applicationIcon();

} // namespace quarvelle
