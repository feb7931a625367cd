#pragma once

#include "lesson/lesson.h"
#include "support/key_script.h"
#include "support/recording_surface.h"

#include <string_view>

namespace quarvelle::testing {

// A lesson keyed by a script from start-up, on a surface that records.
struct KeyedLesson {
    RecordingSurface surface;
    Lesson lesson{surface};

    explicit KeyedLesson(std::string_view script = "")
    {
        lesson.load();
        run(script);
    }
    void run(std::string_view script)
    {
        for (Key key : keys(script))
            lesson.press(key);
    }
};

} // namespace quarvelle::testing
