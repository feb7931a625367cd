// Prints what the lesson panel shows and says after a keyed lesson, as JSON
// (lessonPanelJson), for the faces' tests to compare with: the script on
// standard input, the view as arguments.
//   lesson_panel                       the window at scale 1
//   lesson_panel full-screen W H [R]   a full screen of W × H at ratio R
//   lesson_panel room W H [R]          the page's room of W × H CSS pixels
#include "lesson/key_script.h"
#include "lesson_panel_json.h"
#include "plot/retained_surface.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <string>
#include <string_view>

namespace {

// A surface that keeps nothing: the panel needs the lesson, not its picture.
class NoPicture final : public quarvelle::Surface {
public:
    void line(quarvelle::PointF, quarvelle::PointF) override { }
    void polyline(std::span<const quarvelle::PointF>) override { }
    void clear() override { }
};

bool positive(const char *text, double &out)
{
    char *end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out > 0 && out < 1e6;
}

int usage()
{
    std::fprintf(stderr, "usage: lesson_panel [full-screen|room WIDTH HEIGHT [RATIO]] < key-script\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    quarvelle::PanelView view;
    if (argc > 1) {
        const std::string_view where = argv[1];
        if (where == "full-screen")
            view.where = quarvelle::PanelView::Where::FullScreen;
        else if (where == "room")
            view.where = quarvelle::PanelView::Where::Room;
        else
            return usage();
        if (argc < 4 || argc > 5 || !positive(argv[2], view.width) || !positive(argv[3], view.height)
            || (argc == 5 && !positive(argv[4], view.devicePixelRatio)))
            return usage();
    }
    const std::string script{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    const auto keys = quarvelle::parseKeyScript(script);
    if (!keys) {
        std::fprintf(stderr, "lesson_panel: the script holds a character that is no key\n");
        return 2;
    }
    NoPicture surface;
    quarvelle::Lesson lesson(surface);
    lesson.load();
    for (quarvelle::Key key : *keys)
        lesson.press(key);
    std::cout << quarvelle::lessonPanelJson(lesson, view) << '\n';
    return 0;
}
