"""End-to-end checks of the window scaled as a whole, measured in device
pixels from captures of the real program under Xvfb.

usage: board_e2e.py QUARVELLE full-screen WIDTHxHEIGHT
         (run under xvfb-run -a with a screen of that size; a 1920x1080
         screen is also switched to 1280x1024 under the window, and
         --scale 1.5 is kept there)
       board_e2e.py QUARVELLE fits-the-screen
         (run under xvfb-run -a with a 1366x768 screen)
       board_e2e.py QUARVELLE scale-and-command-line VERSION
         (run under xvfb-run -a)"""

import math
import os
import re
import subprocess
import sys
import time

import core_facts
import driver
from focus_mark_seen import focus_mark
from time_factor import SLOWER

BLACK = (0, 0, 0)
YELLOW, ORANGE, GREEN = (core_facts.colour(c) for c in ("surface", "panel", "window"))
# How far a drawn edge may lie from its exact scaled place: the program
# rounds the centring offset and each edge to whole pixels.
NEAR = 1.5
PLOT = tuple(core_facts.layout()["plot"]["box"])
PANEL = tuple(core_facts.layout()["panel"]["box"])


class Surface:
    """The drawing surface as found in a capture: its first device pixel and
    its side, and the core's mapping of the plane's units to device pixels
    at that side."""

    def __init__(self, left, top, side):
        self.left, self.top, self.side = left, top, side
        self.ratio = side / PLOT[2]  # device pixels per layout pixel
        self.mapping = core_facts.mapping(self.ratio)
        assert self.mapping["side"] == side, f"a surface of {side} pixels, the core's {self.mapping['side']}"
        self.spacing = self.mapping["perUnit"]  # device pixels per unit of the plane

    def x(self, plane_x):
        return self.left + self.mapping["origin"] + (plane_x + 10) * self.spacing

    def y(self, plane_y):
        return self.top + self.mapping["origin"] + (10 - plane_y) * self.spacing


def find_surface(image, layout):
    """The square inside the green where the layout puts the surface, found
    from the green around it along a row and a column that cross no label."""
    exact = layout.box(*PLOT)
    row = int(layout.y(PLOT[1] + PLOT[3] * 3.5 / 20))
    column = int(layout.x(PLOT[0] + PLOT[2] * 3.5 / 20))
    reach = 4 + layout.scale
    across = image.bounds_unlike(GREEN, (int(exact[0] - reach), row, int(exact[2] + reach), row + 1))
    down = image.bounds_unlike(GREEN, (column, int(exact[1] - reach), column + 1, int(exact[3] + reach)))
    assert across and down, "only green where the surface should be"
    left, right, top, bottom = across[0], across[2], down[1], down[3]
    for got, want, edge in ((left, exact[0], "left"), (right, exact[2], "right"),
                            (top, exact[1], "top"), (bottom, exact[3], "bottom")):
        assert abs(got - want) <= NEAR, f"surface's {edge} edge at {got}, expected {want:.1f}"
    assert right - left == bottom - top, f"surface not square: {right - left} x {bottom - top}"
    return Surface(left, top, right - left)


def merged(spans):
    """Runs of pixels [first, count] that touch or overlap, joined."""
    runs = []
    for first, count in sorted(spans):
        if runs and first <= runs[-1][0] + runs[-1][1]:
            runs[-1][1] = max(runs[-1][1], first + count - runs[-1][0])
        else:
            runs.append([first, count])
    return runs


def check_grid(image, surface):
    """Across the square a row and a column meet the grid's black bands of
    whole pixels exactly where the core puts them at this side; nothing but
    black and the yellow lies between (no blur, no grey edges)."""
    for along_row in (True, False):
        # Clear of the axis names and of any parabola with a > 0.
        fixed = int(surface.y(-6.5)) if along_row else int(surface.x(-8.5))
        start = surface.left if along_row else surface.top
        runs, colours = [], set()
        for i in range(start, start + surface.side):
            colour = image.pixel(i, fixed) if along_row else image.pixel(fixed, i)
            colours.add(colour)
            if colour == BLACK:
                if runs and runs[-1][0] + runs[-1][1] == i:
                    runs[-1][1] += 1
                else:
                    runs.append([i, 1])
        assert colours == {BLACK, YELLOW}, f"colours other than black and yellow: {colours - {BLACK, YELLOW}}"
        bands = merged(surface.mapping["gridColumns" if along_row else "gridRows"])
        seen = [[first - start, width] for first, width in runs]
        assert seen == bands, f"grid lines at {seen}, the core's at {bands}"


def check_curve(image, surface, a=0.25):
    """The curve y = a·x² drawn with the 5-pixel pen grown by the scale: its
    thickness measured down a column near the vertex, from the blue's share
    of each antialiased pixel, in a stretch that no grid line crosses."""
    for x in (-1.5, 1.5):
        column = int(surface.x(x))
        plane_x = (column - surface.left) / surface.spacing - 10  # under the column's centre
        y0, y1 = int(surface.y(0.9)), int(surface.y(0.2))
        covered = weighted = 0.0
        for y in range(y0, y1 + 1):
            r, g, b = image.pixel(column, y)
            # Blue laid over yellow: red and green fall together, blue rises.
            share = 1 - r / 255
            assert abs(r - g) <= 2 and abs(b - (128 + 127 * share)) <= 3, f"({column}, {y}) is {(r, g, b)}"
            covered += share
            weighted += share * (y + 0.5)
        assert covered > 0, f"no curve at x={x}"
        slope = 2 * a * plane_x
        pen = core_facts.facts()["curvePen"]
        expected = pen * surface.ratio * math.sqrt(1 + slope * slope)
        assert abs(covered - expected) <= 0.6, \
            f"curve {covered:.2f} pixels thick at x={x}, expected {expected:.2f} (pen {pen} x {surface.ratio:.3f})"
        centre = surface.y(a * plane_x * plane_x)
        assert abs(weighted / covered - centre) <= 1, f"curve at {weighted / covered:.1f}, expected {centre:.1f}"


def check_keys_and_panel(image, layout, formula_shown=False):
    """Each key and the panel fill their layout box, scaled, with the green
    between them; the key captions grew with them."""
    boxes = [layout.key_box(k["key"]) for k in core_facts.keys()] + [layout.box(*PANEL)]
    gap = 3 * layout.scale  # the gaps between keys are 7 layout pixels
    for exact in boxes:
        near = (int(exact[0] - gap), int(exact[1] - gap), int(exact[2] + gap), int(exact[3] + gap))
        found = image.bounds_unlike(GREEN, near)
        assert found and all(abs(g - e) <= NEAR for g, e in zip(found, exact)), f"box {found}, expected {exact}"
    if not formula_shown:
        panel = boxes[-1]
        inside = (math.ceil(panel[0]) + 1, math.ceil(panel[1]) + 1, int(panel[2]) - 1, int(panel[3]) - 1)
        assert image.count(ORANGE, inside) == (inside[2] - inside[0]) * (inside[3] - inside[1]), "panel not all orange"
    # The digit 7's ink: about as tall as the digits of the keys' face scaled.
    seven = core_facts.key_numbers("7")[0]
    face = core_facts.key(seven)["px"]
    key7 = [round(v) for v in layout.key_box(seven)]
    ink = [y for y in range(key7[1] + 3, key7[3] - 3) for x in range(key7[0] + 3, key7[2] - 3)
           if sum(image.pixel(x, y)) < 200]
    assert ink, "no caption on the key 7"
    height = max(ink) - min(ink) + 1
    assert 0.55 * face * layout.scale <= height <= 0.85 * face * layout.scale, f"caption 7 is {height} pixels tall"


def check_quit_key(image, layout):
    """「終了」 fills its box in the margin, as large as a key, with a caption
    as tall as its face, scaled."""
    exact = layout.box(*layout.quit_key)
    gap = 3 * layout.scale
    found = image.bounds_unlike(GREEN, (int(exact[0] - gap), int(exact[1] - gap),
                                        min(image.width, int(exact[2] + gap)), min(image.height, int(exact[3] + gap))))
    assert found and all(abs(g - e) <= NEAR for g, e in zip(found, exact)), f"quit key at {found}, expected {exact}"
    key = [round(v) for v in exact]
    ink = [y for y in range(key[1] + 4, key[3] - 4) for x in range(key[0] + 4, key[2] - 4)
           if sum(image.pixel(x, y)) < 200]
    assert ink, "no caption on the quit key"
    height = max(ink) - min(ink) + 1
    face = core_facts.facts()["quit"]["px"]
    assert 0.6 * face * layout.scale <= height <= 1.1 * face * layout.scale, f"caption 終了 is {height} pixels tall"


def picture_before_a_click(run, app, layout):
    """The window's picture once a click on its green has made it active, as any click does."""
    subprocess.run(["xdotool", "mousemove", "--window", app.window, *map(str, driver.green_point(layout)), "click", "1"],
                   check=True)
    app.settle()
    return run.shot(app)


def click_and_leave(app, number, layout):
    """A click on a key, and the pointer off it again: no longer lit under the pointer."""
    app.click(number)
    subprocess.run(["xdotool", "mousemove", "--window", app.window, *map(str, driver.green_point(layout))], check=True)
    app.settle()


def tab(app, times=1):
    subprocess.run(["xdotool", "key", "--delay", "20", "--window", app.window, *["Tab"] * times], check=True)
    app.settle()


def check_marked(image, box, scale, what):
    """The mark round a part: black, at least 2 pixels wide at scale 1 and
    growing with it, 3:1 against the green beyond and the part's face."""
    narrowest, colours, against = focus_mark(image, box)
    assert colours == {BLACK}, f"{what}: mark in {colours}"
    assert narrowest >= max(2, math.floor(2 * scale)), f"{what}: mark {narrowest} pixels wide at scale {scale:.3f}"
    assert against >= 3, f"{what}: contrast {against:.2f}"


def test_full_screen_focus_mark_and_quit_key_by_keyboard(run):
    """Clicked, nothing changes; Tab moves the mark round the keys to
    「グラフ」, then the lesson panel's key, 「終了」, then back to the plane; a click takes the mark
    away again; the picture is the same as before apart from it."""
    width, height = driver.screen_size()
    layout = driver.Layout.full_screen(width, height)
    graph, clear = core_facts.key_numbers("gc")
    with driver.App(run.exe, ["--full-screen"], layout=layout) as app:
        untouched = picture_before_a_click(run, app, layout)
        click_and_leave(app, graph, layout)  # does nothing at first, and takes the focus
        assert run.shot(app).data == untouched.data, "a click changed the picture"
        tab(app)
        check_marked(run.shot(app), layout.box(*layout.panel_key), layout.scale, "the panel's key after グラフ")
        tab(app)
        check_marked(run.shot(app), layout.box(*layout.quit_key), layout.scale, "終了 after the panel's key")
        tab(app)
        check_marked(run.shot(app), layout.box(*PLOT), layout.scale, "the plane")
        tab(app, core_facts.tab_position(graph))
        check_marked(run.shot(app), layout.key_box(graph), layout.scale, "グラフ")
        app.click(clear)  # 「消す」 on an empty plane: the focus moves there, unmarked
        app.settle()
        image = run.shot(app)
        marked = [round(v) for v in layout.key_box(graph)]
        ring = (marked[0] - 6 * layout.scale, marked[1] - 6 * layout.scale, marked[2] + 6 * layout.scale,
                marked[3] + 6 * layout.scale)
        changed = image.bounds_unlike(GREEN, tuple(int(v) for v in ring))
        assert changed and all(abs(g - e) <= NEAR for g, e in zip(changed, layout.key_box(graph))), \
            f"marked round グラフ after a click: {changed}"


def test_plain_window_focus_mark(run):
    """The plain window at its own size: a click changes nothing; Tab marks
    the plane and then a key, two pixels wide."""
    with driver.App(run.exe) as app:
        untouched = picture_before_a_click(run, app, driver.Layout())
        # グラフ does nothing at first, and takes the focus.
        click_and_leave(app, core_facts.key_numbers("g")[0], driver.Layout())
        assert run.shot(app).data == untouched.data, "a click changed the picture"
        tab(app)
        check_marked(run.shot(app), driver.Layout().box(*PLOT), 1, "the plane")
        tab(app)
        first = core_facts.facts()["focusOrder"][0]  # the first key Tab reaches
        check_marked(run.shot(app), driver.Layout().key_box(first), 1, "the first key")


def test_full_screen_quit_key_ends_the_program(run):
    width, height = driver.screen_size()
    layout = driver.Layout.full_screen(width, height)
    with driver.App(run.exe, ["--full-screen"], layout=layout) as app:
        x, y = layout.centre(layout.quit_key)
        subprocess.run(["xdotool", "mousemove", "--window", app.window, str(x), str(y), "click", "1"], check=True)
        try:
            status = app.process.wait(timeout=2 * SLOWER)
        except subprocess.TimeoutExpired:
            raise AssertionError("still running after 終了 was clicked")
    assert status == 0, f"exit status {status}"


def test_full_screen_quit_key_by_keyboard_ends_the_program(run):
    """Space, Enter and the keypad's Enter on 「終了」, reached by Tab from
    「グラフ」 past the lesson panel's key, each end the program with status 0."""
    width, height = driver.screen_size()
    layout = driver.Layout.full_screen(width, height)
    for key in ("space", "Return", "KP_Enter"):
        with driver.App(run.exe, ["--full-screen"], layout=layout) as app:
            click_and_leave(app, 15, layout)  # does nothing at first, and takes the focus
            tab(app)  # the lesson panel's key
            tab(app)  # 「終了」
            # Up again without the window, which may be gone by then: a key
            # left down would repeat into the next program.
            subprocess.run(["xdotool", "keydown", "--window", app.window, key], check=True)
            subprocess.run(["xdotool", "keyup", key], check=True)
            try:
                status = app.process.wait(timeout=2 * SLOWER)
            except subprocess.TimeoutExpired:
                raise AssertionError(f"still running after {key} on 終了")
        assert status == 0, f"exit status {status} after {key} on 終了"


def test_full_screen_fills_the_screen_in_proportion(run):
    width, height = driver.screen_size()
    layout = driver.Layout.full_screen(width, height)
    with driver.App(run.exe, ["--full-screen"], layout=layout) as app:
        image = run.shot(app)
        assert (image.width, image.height) == (width, height), (image.width, image.height)
        # Everything drawn lies where the layout, scaled and placed, puts it:
        # the window's parts, and in the margin beside them the lesson panel
        # (its table's head drawn before any graph) with its key and the quit key.
        content = image.bounds_unlike(GREEN)
        drawn = core_facts.placed(1)
        parts = layout.box(*drawn["parts"])
        quit_key = layout.box(*layout.quit_key)
        window = layout.box(*drawn["client"])
        union = lambda *boxes: tuple(f(v) for f, v in zip((min, min, max, max), zip(*boxes)))
        least = union(parts, quit_key, layout.box(*layout.panel_key))
        most = union(least, layout.box(*layout.panel_box))
        assert all(m - NEAR <= g <= l + NEAR for g, l, m in zip(content[:2], least[:2], most[:2])) \
            and all(l - NEAR <= g <= m + NEAR for g, l, m in zip(content[2:], least[2:], most[2:])), \
            f"content at {content}, expected from {least} to {most}"
        # How much of the screen the window and the panel fill is the core's
        # to decide (a little less than without the panel where the margin
        # is thin); the key lies wholly on the screen, off the window.
        assert quit_key[0] >= 0 and quit_key[1] >= 0 and quit_key[2] <= width and quit_key[3] <= height, quit_key
        assert quit_key[0] >= window[2] or quit_key[1] >= window[3], f"the quit key {quit_key} on the window {window}"
        surface = find_surface(image, layout)
        check_grid(image, surface)
        check_keys_and_panel(image, layout)
        check_quit_key(image, layout)


def test_full_screen_curve_drawn_with_the_scaled_pen(run):
    width, height = driver.screen_size()
    layout = driver.Layout.full_screen(width, height)
    with driver.App(run.exe, ["--full-screen"], layout=layout) as app:
        app.keys("y4/1xg")
        image = run.shot(app)
        check_curve(image, find_surface(image, layout))


def test_full_screen_closes_on_the_window_managers_request(run):
    width, height = driver.screen_size()
    with driver.App(run.exe, ["--full-screen"], layout=driver.Layout.full_screen(width, height)) as app:
        status = app.close_on_request(2 * SLOWER)
    assert status == 0, f"exit status {status}"


def set_screen_size(width, height):
    """Switches Xvfb's screen to another size (no larger than it started)."""
    mode = f"{width}x{height}"
    listed = subprocess.run(["xrandr"], capture_output=True, text=True, check=True).stdout
    if not re.search(rf"^\s+{mode}\s", listed, re.M):
        subprocess.run(["xrandr", "--newmode", mode, "0", str(width), "0", "0", "0", str(height), "0", "0", "0"],
                       check=True)
        subprocess.run(["xrandr", "--addmode", "screen", mode], check=True)
    subprocess.run(["xrandr", "--output", "screen", "--mode", mode], check=True)


def test_full_screen_follows_its_screen(run):
    """The screen changes size and shape under the window: the window takes
    the new size, the layout is placed again, and the graph already drawn is
    drawn again at the new resolution."""
    width, height = driver.screen_size()
    layout = driver.Layout.full_screen(width, height)
    with driver.App(run.exe, ["--full-screen"], layout=layout) as app:
        app.keys("y4/1xg")
        try:
            set_screen_size(1280, 1024)
            deadline = time.monotonic() + 5 * SLOWER
            while app.size() != (1280, 1024) and time.monotonic() < deadline:
                time.sleep(0.05)
            assert app.size() == (1280, 1024), f"the window stayed {app.size()}"
            app.settle()
            image = run.shot(app)
            layout = driver.Layout.full_screen(1280, 1024)
            surface = find_surface(image, layout)
            check_grid(image, surface)
            check_keys_and_panel(image, layout, formula_shown=True)
            check_curve(image, surface)
        finally:
            set_screen_size(width, height)


def test_fractional_scale(run):
    layout = driver.Layout(1.5)
    with driver.App(run.exe, ["--scale", "1.5"], layout=layout) as app:
        image = run.shot(app)
        placed = core_facts.placed(1.5)
        assert (image.width, image.height) == tuple(placed["client"][2:]), (image.width, image.height)
        surface = find_surface(image, layout)
        assert surface.side == placed["plot"][2], surface.side
        check_grid(image, surface)  # pens 1, 2, 5 as 2, 3 and 8 pixels
        check_keys_and_panel(image, layout)
        app.keys("y4/1xg")
        check_curve(run.shot(app), surface)


def said_on_standard_error(app):
    """The program's own lines on standard error, once it has been stopped
    (the toolkit's warnings about the test's environment left out)."""
    app.stop()
    assert not app.process.stdout.read(), "something on standard output"
    return [line for line in app.process.stderr.read().decode().splitlines() if line.startswith("quarvelle")]


def frame_extents(window):
    """left, right, top, bottom of the window manager's frame; zeros without one."""
    out = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
    numbers = re.findall(r"\d+", out.partition("=")[2])
    return tuple(map(int, numbers)) if len(numbers) == 4 else (0, 0, 0, 0)


def whole_window_on_the_screen(app):
    """The window, with any frame around it, lies on the screen."""
    info = subprocess.run(["xwininfo", "-id", app.window], capture_output=True, text=True, check=True).stdout
    x, y = (int(re.search(rf"Absolute upper-left {axis}:\s*(-?\d+)", info).group(1)) for axis in "XY")
    width, height = app.size()
    left, right, top, bottom = frame_extents(app.window)
    screen_width, screen_height = driver.screen_size()
    frame = (x - left, y - top, x + width + right, y + height + bottom)
    assert frame[0] >= 0 and frame[1] >= 0 and frame[2] <= screen_width and frame[3] <= screen_height, \
        f"window with its frame at {frame}, off the {screen_width}x{screen_height} screen"
    return True


def wait_until(condition, what, timeout=5.0):
    deadline = time.monotonic() + timeout * SLOWER
    while True:
        try:
            value = condition()
            if value:
                return value
            problem = what
        except AssertionError as error:
            problem = str(error)
        if time.monotonic() > deadline:
            raise AssertionError(problem)
        time.sleep(0.05)


def check_lowered_window(run, asked, expected=None):
    """--scale `asked` opens at `expected` (None: the scale that fits with the
    window manager's frame), wholly on the screen, drawn as the layout at that
    scale, and says so once."""
    with driver.App(run.exe, ["--scale", str(asked)], layout=driver.Layout(expected or 1)) as app:
        if expected is None:
            extents = wait_until(lambda: frame_extents(app.window) != (0, 0, 0, 0) and frame_extents(app.window),
                                 "the window manager put no frame around the window")
            width, height = driver.screen_size()
            expected = driver.fitting_scale(asked, (width - extents[0] - extents[1], height - extents[2] - extents[3]))
        size = tuple(core_facts.placed(expected)["client"][2:])
        wait_until(lambda: app.size() == size, f"the window is {app.size()}, not {size} for --scale {expected:g}")
        wait_until(lambda: whole_window_on_the_screen(app), "")
        layout = app.layout = driver.Layout(expected)
        app.settle()
        image = run.shot(app)
        assert (image.width, image.height) == size, (asked, expected, image.width, image.height)
        surface = find_surface(image, layout)
        check_grid(image, surface)
        check_keys_and_panel(image, layout)
        app.keys("y4/1xg")
        check_curve(run.shot(app), surface)
        said = said_on_standard_error(app)
    assert said == [f"quarvelle: the window at --scale {asked} would not fit on the screen: "
                    f"opened at --scale {expected:g} instead"], said


def test_scale_2_and_4_lowered_to_the_screen(run):
    for asked in (2, 4):
        # No frame: the whole screen is the room.
        check_lowered_window(run, asked, driver.fitting_scale(asked, driver.screen_size()))


def test_lowered_with_the_window_managers_frame(run):
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1 * SLOWER)
        check_lowered_window(run, 2)
    finally:
        manager.terminate()
        manager.wait()


def test_scale_kept_where_it_fits(run):
    with driver.App(run.exe, ["--scale", "1.5"], layout=driver.Layout(1.5)) as app:
        assert app.size() == tuple(core_facts.placed(1.5)["client"][2:]), app.size()
        whole_window_on_the_screen(app)
        assert said_on_standard_error(app) == []


def run_quarvelle(exe, args, display=True, traced_to=None):
    env = dict(os.environ)
    if not display:
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
    prefix = []
    if traced_to:
        prefix = ["strace", "-f", "-qq", "-o", traced_to, "-e", "trace=connect"]
        # LeakSanitizer cannot stop the threads that strace holds; the
        # untraced runs check for leaks.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    return subprocess.run([*prefix, exe, *args], env=env, capture_output=True, text=True,
                          stdin=subprocess.DEVNULL, timeout=20 * SLOWER)


def test_command_line_answers(run, version):
    for display in (True, False):
        done = run_quarvelle(run.exe, ["--help"], display)
        assert done.returncode == 0 and done.stdout.startswith("usage: quarvelle") and not done.stderr, done
        done = run_quarvelle(run.exe, ["--version"], display)
        assert done.returncode == 0 and done.stdout == f"quarvelle {version}\n" and not done.stderr, done


def test_bad_command_lines_say_one_line_and_open_no_window(run):
    bad = [["--fullscreen"], ["--scale"], ["--scale", "0.5"], ["--scale=1,5"], ["--scale", "2", "--full-screen"],
           ["--full-screen=1"], ["lesson"], ["-platform", "offscreen"]]
    log = os.path.join(run.tmp, "connect.strace")
    for args in bad:
        for display in (True, False):
            done = run_quarvelle(run.exe, args, display, traced_to=log if display else None)
            lines = done.stderr.splitlines()
            assert done.returncode == 2, f"{args}: status {done.returncode}, said {done.stderr!r}"
            assert len(lines) == 1 and lines[0].startswith("quarvelle: ") and not done.stdout, \
                f"{args}: said {done.stderr!r} {done.stdout!r}"
            if display:
                with open(log) as f:
                    connects = [line for line in f if "X11-unix" in line]
                assert not connects, f"{args}: connected to the X server: {connects[0]}"


def main():
    exe, mode = sys.argv[1], sys.argv[2]
    if mode == "full-screen":
        expected = tuple(int(v) for v in sys.argv[3].split("x"))
        assert driver.screen_size() == expected, f"the screen is {driver.screen_size()}, not {expected}"
        tests = [
            (test_full_screen_fills_the_screen_in_proportion, ()),
            (test_full_screen_curve_drawn_with_the_scaled_pen, ()),
            (test_full_screen_closes_on_the_window_managers_request, ()),
            (test_full_screen_focus_mark_and_quit_key_by_keyboard, ()),
            (test_full_screen_quit_key_ends_the_program, ()),
            (test_full_screen_quit_key_by_keyboard_ends_the_program, ()),
        ]
        if expected == (1920, 1080):
            tests += [(test_full_screen_follows_its_screen, ()), (test_scale_kept_where_it_fits, ())]
    elif mode == "fits-the-screen":
        assert driver.screen_size() == (1366, 768), f"the screen is {driver.screen_size()}, not 1366x768"
        tests = [
            (test_scale_2_and_4_lowered_to_the_screen, ()),
            (test_lowered_with_the_window_managers_frame, ()),
        ]
    else:
        tests = [
            (test_fractional_scale, ()),
            (test_plain_window_focus_mark, ()),
            (test_command_line_answers, (sys.argv[3],)),
            (test_bad_command_lines_say_one_line_and_open_no_window, ()),
        ]
    return driver.run_cases(driver.Run(exe), tests)


if __name__ == "__main__":
    sys.exit(main())
