"""End-to-end checks of the real program in a real X window (run under
xvfb-run -a): start-up picture, whole lessons, pictures surviving unmap and
map, closing by the window manager's request, and nothing leaving the window.

usage: window_e2e.py QUARVELLE MINIMAL_QT_WINDOW"""

import math
import os
import re
import sys

import board_e2e
import core_facts
import driver
from time_factor import SLOWER

BLUE, RED, BLACK = (0, 0, 255), (255, 0, 0), (0, 0, 0)
YELLOW, ORANGE, GREEN = (core_facts.colour(c) for c in ("surface", "panel", "window"))


def _edges(box):
    left, top, width, height = box
    return left, top, left + width, top + height


PLACED = core_facts.placed(1)
SURFACE = _edges(PLACED["plot"])  # left, top, right, bottom of the drawing surface
PANEL = _edges(PLACED["panel"])
MAPPING = core_facts.mapping(1)
UNIT = MAPPING["perUnit"]  # pixels per unit of the plane
# Sanitized builds scan for leaks at exit, which takes its time: their test
# preset stretches the time limits by this factor.


def plane(px, py):
    """The point of the mathematical plane under a window pixel's centre."""
    origin = MAPPING["origin"]
    return ((px - SURFACE[0] - origin) / UNIT - 10, 10 - (py - SURFACE[1] - origin) / UNIT)


def distance_to_parabola(a, x, y):
    """Distance, in pixels, from (x, y) to y = a·x², to first order."""
    return abs(y - a * x * x) / math.sqrt(1 + (2 * a * x) ** 2) * UNIT


def curve_pixels(image):
    x0, y0, x1, y1 = SURFACE
    return [(px, py, image.pixel(px, py)) for py in range(y0, y1) for px in range(x0, x1)
            if image.pixel(px, py) in (BLUE, RED)]


def check_graphs(image, graphs):
    """Every blue and red pixel lies on a parabola that should be there, in
    its colour, and every parabola shows along its whole visible length."""
    pixels = curve_pixels(image)
    assert pixels, "no graph drawn"
    for px, py, colour in pixels:
        x, y = plane(px + 0.5, py + 0.5)
        near = [a for a in graphs if distance_to_parabola(a, x, y) <= 4.0]
        assert near, f"stray {colour} pixel at ({px}, {py})"
        assert any((a > 0) == (colour == BLUE) for a in near), f"wrong colour at ({px}, {py})"
    for a in graphs:
        colour = BLUE if a > 0 else RED
        for i in range(-95, 96, 7):
            x = i / 10
            if abs(a * x * x) > 9.5:
                continue
            px = SURFACE[0] + MAPPING["origin"] + (x + 10) * UNIT
            py = SURFACE[1] + MAPPING["origin"] + (10 - a * x * x) * UNIT
            # Where another curve passes close by, the two blend; look elsewhere.
            if any(b != a and distance_to_parabola(b, x, a * x * x) <= 8.0 for b in graphs):
                continue
            assert image.pixel(int(px), int(py)) == colour, f"a={a}: nothing at x={x}"


def test_start_up_picture(run):
    with driver.App(run.exe) as app:
        assert app.title() == driver.title(), app.title()
        image = run.shot(app)
        assert (image.width, image.height) == tuple(PLACED["client"][2:]), (image.width, image.height)
        between = ((SURFACE[2] + PANEL[0]) // 2, SURFACE[3] * 5 // 8)  # the green between surface and panel
        assert image.pixel(*driver.green_point(driver.Layout())) == GREEN and image.pixel(*between) == GREEN
        # Grid: every band where the core puts it, background between.
        board_e2e.check_grid(image, board_e2e.Surface(SURFACE[0], SURFACE[1], SURFACE[2] - SURFACE[0]))
        assert not curve_pixels(image)
        # The formula display is hidden: the panel is orange through and through.
        assert image.count(ORANGE, PANEL) == (PANEL[2] - PANEL[0]) * (PANEL[3] - PANEL[1])
        # The axis names are there: dark glyph pixels in their boxes.
        # The thick axes through the centre, a pixel either side, are not ink.
        centre = (SURFACE[2] - SURFACE[0]) // 2
        first, count = next(band for band in board_e2e.merged(MAPPING["gridColumns"])
                            if band[0] <= centre < band[0] + band[1])
        axes = range(first - 1, first + count + 1)
        for box in map(_edges, PLACED["axisBoxes"]):
            dark = sum(1 for y in range(box[1], box[3]) for x in range(box[0], box[2])
                       if sum(image.pixel(x, y)) < 200
                       and not (x - SURFACE[0] in axes or y - SURFACE[1] in axes))
            assert dark > 5, f"no axis name at {box}"


def test_lessons_pile_up_and_clear(run):
    with driver.App(run.exe) as app:
        start_up = run.shot(app)
        app.keys("y2xg")
        image = run.shot(app)
        check_graphs(image, [2])
        # y = 2x² leaves the square at x = ±√5.
        xs = [plane(px + 0.5, py)[0] for px, py, _ in curve_pixels(image)]
        assert 2.1 < max(xs) < 2.4 and -2.4 < min(xs) < -2.1, (min(xs), max(xs))

        app.keys("y-3/1xg y4/3xg yxg y-xg")
        check_graphs(run.shot(app), [2, -1 / 3, 0.75, 1, -1])

        app.keys("c")
        cleared = run.shot(app)
        assert not curve_pixels(cleared)
        x0, y0, x1, y1 = SURFACE
        differing = sum(1 for y in range(y0, y1) for x in range(x0, x1)
                        if cleared.pixel(x, y) != start_up.pixel(x, y))
        assert differing == 0, f"{differing} pixels differ from the start-up picture"


def test_pictures_survive_unmap_and_map(run):
    with driver.App(run.exe) as app:
        app.keys("y-2/3xg y5xg")
        before = run.shot(app)
        app.unmap_and_map()
        after = run.shot(app)
        assert before.data == after.data, "the picture changed after unmap and map"
        check_graphs(after, [-1.5, 5])


def test_close_request_ends_with_status_0(run):
    with driver.App(run.exe) as app:
        app.keys("y2xg")
        status = app.close_on_request(2 * SLOWER)
    assert status == 0, f"exit status {status}"


def loaded_input_methods(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return {line.split()[-1] for line in maps if "/platforminputcontexts/" in line}


def test_no_input_method_is_loaded(run, minimal):
    # No widget takes text: the input method the desktop names is not loaded
    # for the window (the bare toolkit loads it), and keys still press.
    env = dict(os.environ, QT_IM_MODULE="compose")
    with driver.App(minimal, env=env, drawn=lambda image: True) as app:
        assert loaded_input_methods(app.process.pid), "the bare toolkit loads no input method here"
    with driver.App(run.exe, env=env) as app:
        loaded = loaded_input_methods(app.process.pid)
        assert not loaded, f"loads {loaded}"
        app.keys("y2xg")
        check_graphs(run.shot(app), [2])


# What any Qt program writes by itself, seen from the minimal window: Qt's
# runtime directory and fontconfig's caches. The bare toolkit also launches a
# D-Bus session bus where none runs; the program starts nothing.
ALLOWED_WRITES = [r"^/dev/null$", r"^/tmp/runtime-[^/]+$", r"/\.cache/fontconfig(/|$)", r"^/var/cache/fontconfig(/|$)"]
ALLOWED_UNIX_SOCKETS = [r"X11-unix/X\d+", r"^/var/run/nscd/socket$", r"dbus", r"^/run/user/"]


def traced(exe, log, script, drawn=None):
    # LeakSanitizer's exit check stops every thread with ptrace, which strace
    # already holds; in a sanitized build the traced run leaves it out (the
    # other cases check for leaks).
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    with driver.App(exe, env=env, prefix=["strace", "-f", "-qq", "-o", log,
                                          "-e", "trace=%file,%network,%process"], drawn=drawn) as app:
        app.keys(script)
        app.request_close()
        driver.wait_for_traced_program(app.process, log, timeout=10 * SLOWER)
    with open(log) as f:
        return f.read()


def whole_calls(log):
    """The calls of a strace -f log, each whole: a call that another thread's
    line interrupts is split into "… <unfinished ...>" and a later
    "<... name resumed> …", and only the second half says how it ended."""
    unfinished = {}
    for line in log.splitlines():
        pid, call = line.split(None, 1) if line[:1].isdigit() else ("", line)
        if call.endswith("<unfinished ...>"):
            unfinished[pid] = call[:-len("<unfinished ...>")]
            continue
        resumed = re.match(r"<\.\.\. \w+ resumed>\s?(.*)", call)
        if resumed and pid in unfinished:
            call = unfinished.pop(pid) + resumed.group(1)
        yield call


def outside_effects(log, exe):
    writes, programs, inet, unix = set(), set(), [], set()
    for call in whole_calls(log):
        failed = " = -1 " in call
        m = re.match(r'(open|openat|creat)\((?:AT_FDCWD, )?"([^"]+)", ([A-Z_|]+)', call)
        if m and not failed and re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC", m.group(3)):
            writes.add(m.group(2))
        m = re.match(r'(mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|link|symlink)\((?:AT_FDCWD, )?"([^"]+)"', call)
        if m and not failed:
            writes.add(m.group(2))
        m = re.match(r'execve\("([^"]+)"', call)
        if m and os.path.realpath(m.group(1)) != os.path.realpath(exe):
            programs.add(os.path.basename(m.group(1)))
        if re.match(r"socket\(AF_INET6?\b", call):
            inet.append(call)
        m = re.match(r'connect\(\d+, \{sa_family=AF_UNIX, sun_path=@?"([^"]+)"', call)
        if m:
            unix.add(m.group(1))
    return writes, programs, inet, unix


def test_nothing_leaves_the_window(run, minimal):
    base = outside_effects(traced(minimal, os.path.join(run.tmp, "minimal.strace"), "",
                                  drawn=lambda image: True), minimal)
    own = outside_effects(traced(run.exe, os.path.join(run.tmp, "quarvelle.strace"),
                                 "y2xg y-3/1xg y4/3xg c yxg"), run.exe)
    writes, programs, inet, unix = own
    for path in writes:
        assert any(re.search(p, path) for p in ALLOWED_WRITES), f"writes {path}"
    assert not inet, f"opens an internet socket: {inet[0]}"
    assert not programs, f"starts {programs}"
    for path in unix:
        assert any(re.search(p, path) for p in ALLOWED_UNIX_SOCKETS), f"connects to {path}"
    # It does no more of any of these than the bare toolkit does.
    assert writes <= base[0] | {p for p in writes if re.search(r"fontconfig", p)}, writes - base[0]
    assert unix <= base[3], unix - base[3]


def main():
    exe, minimal = sys.argv[1], sys.argv[2]
    return driver.run_cases(driver.Run(exe), [
        (test_start_up_picture, ()),
        (test_lessons_pile_up_and_clear, ()),
        (test_pictures_survive_unmap_and_map, ()),
        (test_close_request_ends_with_status_0, ()),
        (test_nothing_leaves_the_window, (minimal,)),
        (test_no_input_method_is_loaded, (minimal,)),
    ])


if __name__ == "__main__":
    sys.exit(main())
