#pragma once

#include "lesson/lesson.h"
#include "support/key_script.h"
#include "support/recording_surface.h"

#include <string>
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

// Every formula the keys can make, each drawn once: 1 to 9 and every
// fraction of a digit over a digit 2 to 9, of both signs, 162 graphs.
inline std::string everyFormulaScript()
{
    std::string script;
    for (const char *sign : {"", "-"}) {
        for (char d = '1'; d <= '9'; ++d)
            script += std::string("y") + sign + (d == '1' ? std::string() : std::string(1, d)) + "xg";
        for (char den = '2'; den <= '9'; ++den)
            for (char num = '1'; num <= '9'; ++num)
                script += std::string("y") + sign + den + "/" + num + "xg";
    }
    return script;
}

} // namespace quarvelle::testing
