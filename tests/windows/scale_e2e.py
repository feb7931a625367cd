#!/usr/bin/python3
"""quarvelle.exe grown under Wine: at a display scale set through the
prefix's LogPixels, or --full-screen on the whole X screen. The window's size
and the surface's grid and curves are held against the core's placement.

    scale_e2e.py FOLDER DPI           e.g. 144 for 150 %, 192 for 200 %
    scale_e2e.py FOLDER full-screen   (on its own X screen: xvfb-run -a)

In full screen, the quit key too: in the margin, named for screen readers,
reached by Tab after 「グラフ」 and the lesson panel's key with the focus mark
round each, and ending the program with status 0, clicked, touched or pressed
by Space or Enter; the lesson panel's numbers on the plane where the core puts
them (tests/windows/panel_e2e.py holds the panel itself).
"""
import math
import subprocess
import sys

import core_facts
from driver import key_numbers, run_cases
from picture_checks import assert_focus_mark, assert_panel_marks, assert_surface_as_core, marked
from wine_window import CorePicture, WineRun, wait_for
from window_e2e import GREEN, ROLE_PUSH_BUTTON, centre, told

LESSON = "y2xg y-3/1xg"


def screen_size():
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    return next(line.split()[1] for line in out.splitlines() if "dimensions:" in line)


def check_size(wine, core, full):
    geometry = wine.geometry()
    if full:
        assert geometry["client"] == (0, 0, *map(int, screen_size().split("x"))), geometry
        assert geometry["style"]["popup"] == 1, geometry["style"]
    else:
        assert geometry["client"][2:] == core.client[2:], (geometry["client"], core.client)
        assert geometry["style"] == {"maximize": 0, "resizable": 0, "popup": 0}, geometry["style"]


def check_startup_picture(wine, core, full):
    left, top, width, height = core.client
    client = wine.client_picture(lambda c: c.pixel(core.plot[0] + 30, core.plot[1] + 3) == (255, 255, 128))
    assert_surface_as_core(client, core, panel=full)
    if full:
        assert_panel_marks(client, core)
    # The window's green around everything.
    assert client.pixel(0, 0) == GREEN and client.pixel(client.width - 1, client.height - 1) == GREEN
    if full:
        # The quit key beside the layout, wholly on the screen.
        ql, qt, qw, qh = core.quit
        assert ql >= left + width or qt >= top + height, (core.quit, core.client)
        assert ql >= 0 and qt >= 0 and ql + qw <= client.width and qt + qh <= client.height, core.quit


def check_lesson(wine, core, full):
    for number in key_numbers(LESSON):
        wine.click(*centre(core.keys[number]))
    after = CorePicture(wine.prefix, core.placement, LESSON)
    told(wine, after)
    red = [int(v) + o for v, o in zip(after.strokes[-1][2][1000], after.plot)]
    client = wine.client_picture(lambda c: c.pixel(*red) == (255, 0, 0))
    assert assert_surface_as_core(client, after, panel=full) == 2
    if full:
        assert len(after.plane_numbers) == 2, after.plane_numbers
        assert_panel_marks(client, after)


def check_quit_key_seen_and_named(wine, core, full):
    ql, qt, qw, qh = core.quit
    client = wine.client_picture()
    assert client.pixel(*centre(core.quit)) != GREEN, "no key where the quit key goes"
    assert client.pixel(ql - 2, qt + qh // 2) == GREEN and client.pixel(ql + qw + 1, qt + qh // 2) == GREEN
    ink = [y for y in range(qt + 4, qt + qh - 4) for x in range(ql + 4, ql + qw - 4) if sum(client.pixel(x, y)) < 200]
    assert ink, "no caption on the quit key"
    keys = [c for c in wine.controls() if c[1] == ROLE_PUSH_BUTTON and c[3]]
    assert [c[0] for c in keys] == core.key_names + [core.text["panelkey"], core.text["quit"]], [c[0] for c in keys]


def check_tab_reaches_quit_after_graph_with_its_mark(wine, core, full):
    narrowest = max(2, math.floor(2 * core.client[2] / core_facts.window_size()[0]))
    focus = lambda: next((c[0] for c in wine.controls() if c[4]), None)  # noqa: E731
    # By Tab alone (at least once) round to 「グラフ」: the surface, 15 keys, the panel's key and 終了 make the round.
    for _ in range(len(core.key_names) + 3):
        before = focus()
        wine.key("Tab")
        wait_for(lambda: focus() != before, "the focus to move")
        if focus() == core_facts.key_name("g"):
            break
    assert focus() == core_facts.key_name("g"), focus()
    assert_focus_mark(wine.client_picture(marked(core, 15)), core, 15, narrowest)
    wine.key("Tab")
    wait_for(lambda: focus() == core.text["panelkey"], "the focus on the lesson panel's key")
    assert_focus_mark(wine.client_picture(marked(core, "panelkey")), core, "panelkey", narrowest)
    wine.key("Tab")
    wait_for(lambda: focus() == core.text["quit"], "the focus on the quit key")
    assert_focus_mark(wine.client_picture(marked(core, "quit")), core, "quit", narrowest)
    wine.key("Tab")
    assert_focus_mark(wine.client_picture(marked(core, "plot")), core, "plot", narrowest)


def check_quit_key_ends_with_status_0(wine, core, full):
    wine.click(*centre(core.quit))
    assert wine.exit_status(timeout=5) == 0


def check_finger_on_quit_key_ends_with_status_0(wine, core, full):
    """Started again: a finger that slides off 「終了」 ends nothing; one
    lifted on it ends the program."""
    wine.start()
    wait_for(lambda: wine.controls(), "the window read")
    plot = core.plot
    wine.probe("pointer", "down", "1", *map(str, centre(core.quit)), *map(str, centre(core.quit)))
    wine.probe("pointer", "up", "1", *map(str, centre(core.quit)), str(plot[0] + 100), str(plot[1] + 100))
    y = key_numbers("y")[0]
    wine.probe("pointer", "down", "2", *map(str, centre(core.keys[y])), *map(str, centre(core.keys[y])))
    wine.probe("pointer", "up", "2", *map(str, centre(core.keys[y])), *map(str, centre(core.keys[y])))
    told(wine, CorePicture(wine.prefix, screen_size(), "y"))  # still running, and the finger after it taken
    wine.probe("pointer", "down", "3", *map(str, centre(core.quit)), *map(str, centre(core.quit)))
    wine.probe("pointer", "up", "3", *map(str, centre(core.quit)), *map(str, centre(core.quit)))
    assert wine.exit_status(timeout=5) == 0


def check_quit_key_by_keyboard_ends_with_status_0(wine, core, full):
    """Started again for each: Space, Enter and the keypad's Enter on 「終了」,
    reached by Tab from 「グラフ」 past the lesson panel's key, end the
    program."""
    focus = lambda: next((c[0] for c in wine.controls() if c[4]), None)  # noqa: E731
    graph = key_numbers("g")[0]
    for key in ("space", "Return", "KP_Enter"):
        wine.start()
        wait_for(lambda: wine.controls(), "the window read")
        wine.click(*centre(core.keys[graph]))  # does nothing at first, and takes the focus
        wine.key("Tab")
        wait_for(lambda: focus() == core.text["panelkey"], "the focus on the lesson panel's key")
        wine.key("Tab")
        wait_for(lambda: focus() == core.text["quit"], "the focus on the quit key")
        wine.key(key)
        try:
            status = wine.exit_status(timeout=5)
        except subprocess.TimeoutExpired:
            wine.process.kill()
            raise AssertionError(f"still running after {key} on 終了")
        assert status == 0, f"exit status {status} after {key} on 終了"


def main():
    folder, how = sys.argv[1:3]
    full = how == "full-screen"
    arguments = ["--full-screen"] if full else []
    with WineRun(folder, arguments, dots_per_inch=96 if full else int(how)) as wine:
        wine.start()
        geometry = wait_for(wine.geometry, "the window")
        placement = screen_size() if full else geometry["dpi"] / 96
        if not full:
            assert geometry["dpi"] == int(how), f"Wine gave the window {geometry['dpi']} DPI"
        core = CorePicture(wine.prefix, placement)
        core.placement = placement
        cases = [check_size, check_startup_picture, check_lesson]
        if full:
            cases += [check_quit_key_seen_and_named, check_tab_reaches_quit_after_graph_with_its_mark,
                      check_quit_key_ends_with_status_0, check_finger_on_quit_key_ends_with_status_0,
                      check_quit_key_by_keyboard_ends_with_status_0]
        return run_cases(wine, [(case, (core, full)) for case in cases])


if __name__ == "__main__":
    sys.exit(main())
