#pragma once

#include "entry/keys.h"

#include <span>
#include <string>

namespace quarvelle {

// A plain-text account of a lesson from start-up, one line per key: the
// display cells, the status line, the spoken formula, the graphs listed, what
// a screen reader announces, and for a graph drawn its coefficient and every point of its curve as the bits
// of the numbers. Two builds of the program that agree on it agree on
// everything the window shows and draws.
std::string lessonTranscript(std::span<const Key> keys);

} // namespace quarvelle
