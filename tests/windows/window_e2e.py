#!/usr/bin/python3
"""quarvelle.exe at 96 DPI under Wine, driven from outside: the picture, the
keys by pointer, fingers and keyboard, a lesson in blue and red, 消す, and what screen
readers are told, all held against the core.

    window_e2e.py FOLDER    (on its own X screen: xvfb-run -a)
"""
import sys

import core_facts
from driver import key_numbers, run_cases, title
from picture_checks import SURFACE, assert_focus_mark, assert_surface_as_core, blended_pixels, marked, unmarked
from wine_window import CorePicture, WineRun, wait_for

GREEN = (128, 255, 128)
ROLE_GRAPHIC, ROLE_STATIC_TEXT, ROLE_PUSH_BUTTON = 0x28, 0x29, 0x2B


def centre(box):
    left, top, width, height = box
    return left + width // 2, top + height // 2


def surface_shown(core):
    """The surface's border lines are in place, and the green beside it."""
    def ready(client):
        left, top, width, _ = core.plot
        return client.pixel(left - 2, top + 20) == GREEN and client.pixel(left + width // 3, top + 3) == SURFACE
    return ready


def told(wine, core):
    """Waits until MSAA tells what the core says after the keys so far."""
    def matches():
        controls = wine.controls()
        plot = next(c for c in controls if c[1] == ROLE_GRAPHIC)
        panel = next(c for c in controls if c[1] == ROLE_STATIC_TEXT)
        return plot[2] == core.text["graphs"] and panel[0] == core.text["panel"]
    wait_for(matches, f"the formula panel {core.text['panel']!r} and graphs {core.text['graphs']!r}")


def press(wine, core, script):
    for number in key_numbers(script):
        wine.click(*centre(core.keys[number]))


def check_title_and_fixed_size(wine, core):
    geometry = wine.geometry()
    assert geometry["title"] == title(), geometry["title"]
    assert geometry["client"][2:] == core.client[2:], (geometry["client"], core.client)
    assert geometry["style"] == {"maximize": 0, "resizable": 0, "popup": 0}, geometry["style"]
    assert geometry["dpi"] == 96, geometry["dpi"]


def check_startup_picture(wine, core):
    client = wine.client_picture(surface_shown(core))
    assert_surface_as_core(client, core)
    # The window's green between the parts, and a key's face on each key.
    assert client.pixel(2, 300) == GREEN and client.pixel(490, 300) == GREEN
    for number, box in core.keys.items():
        assert client.pixel(*centre(box)) not in (GREEN, SURFACE), f"key {number} not drawn"


def check_accessible_names_and_roles(wine, core):
    controls = wine.controls()
    plot = [c for c in controls if c[1] == ROLE_GRAPHIC]
    keys = [c for c in controls if c[1] == ROLE_PUSH_BUTTON]
    panels = [c for c in controls if c[1] == ROLE_STATIC_TEXT]
    assert [c[0] for c in plot] == [core.text["plot"]], controls
    assert [c[0] for c in keys] == core.key_names, [c[0] for c in keys]
    assert len(panels) == 1 and not panels[0][3], "the formula panel is read, not a tab stop"
    assert panels[0][0] == core.text["panel"], f"the formula panel at start: {panels[0][0]!r}"
    assert all(c[3] for c in plot + keys), "the surface and every key are tab stops"
    # The surface first, then the keys: the order Tab walks and readers list.
    assert controls.index(plot[0]) < min(controls.index(k) for k in keys)
    assert plot[0][4], "the surface has the focus at start"


def check_com_only_once_a_screen_reader_asks(wine, core):
    # Started without COM: an input method would start it before the first
    # frame. The first screen reader's question loads it and MSAA.
    com = {"ole32.dll", "combase.dll", "rpcrt4.dll", "oleacc.dll", "oleaut32.dll"}
    before = wine.loaded_libraries()
    assert "user32.dll" in before and not com & before, sorted(com & before)
    wine.controls()
    assert {"ole32.dll", "oleacc.dll"} <= wine.loaded_libraries(), sorted(wine.loaded_libraries())


def check_focus_mark_only_once_the_keyboard_is_used(wine, core):
    """A click changes nothing round the parts; Tab marks the surface, then
    a key, two pixels wide; a click takes the mark away."""
    wine.click(2, 300)
    before = wine.client_picture(surface_shown(core))
    press(wine, core, "g")  # does nothing at first, and takes the focus
    key = core.keys[15]
    after = wine.client_picture(surface_shown(core))
    changed = [(x, y) for y in range(after.height) for x in range(after.width)
               if after.pixel(x, y) != before.pixel(x, y)
               and not (key[0] <= x < key[0] + key[2] and key[1] <= y < key[1] + key[3])]
    assert not changed, f"a click changed {len(changed)} pixels outside the key, from {changed[0]}"
    wine.key("Tab")
    assert_focus_mark(wine.client_picture(marked(core, "plot")), core, "plot", 2)
    wine.key("Tab")
    client = wine.client_picture(marked(core, 1))
    assert_focus_mark(client, core, 1, 2)
    assert unmarked(core, "plot")(client), "the surface is still marked"
    # Back to the surface, then a click on the green: the mark goes.
    wine.key("shift+Tab")
    wine.client_picture(marked(core, "plot"))
    wine.click(2, 300)
    wine.client_picture(unmarked(core, "plot"))


def check_keyboard(wine, core):
    # Tab walks the surface, then each key in the core's order, and round.
    wine.click(2, 300)
    walked = []
    for _ in range(len(core.key_names) + 1):
        wine.key("Tab")
        before = walked[-1] if walked else None
        walked.append(wait_for(lambda: next((c[0] for c in wine.controls() if c[4] and c[0] != before), None),
                               "the focus to move"))
    assert walked == core.key_names + [core.text["plot"]], walked
    # Space on ｙ=, Enter on ２: the keys the focus is on are pressed.
    wine.key(*["Tab"] * (core.key_names.index(core_facts.key_name("y")) + 1), "space")
    typed = CorePicture(wine.prefix, 1, "y")
    told(wine, typed)
    # Enter and Escape on the surface press nothing (the dialog manager sends
    # the numbers of keys 1 and 2 for them); the Tab after them shows they
    # were taken.
    wine.key(*["shift+Tab"] * (core.key_names.index(core_facts.key_name("y")) + 1), "Return", "Escape", "Tab")
    wait_for(lambda: [c[0] for c in wine.controls() if c[4]] == [core.key_names[0]], "the focus on the first key")
    told(wine, typed)
    wine.key(*["Tab"] * core.key_names.index("2"), "Return")
    told(wine, CorePicture(wine.prefix, 1, "y2"))
    wine.key(*["Tab"] * (core.key_names.index(core_facts.key_name("x")) - core.key_names.index(core_facts.key_name("2"))), "space")
    after = CorePicture(wine.prefix, 1, "y2x")
    told(wine, after)
    focused = [c[0] for c in wine.controls() if c[4]]
    assert focused == [core_facts.key_name("x")], f"the focus stays on the key pressed: {focused}"
    press(wine, core, "c")


def check_lesson_in_blue_and_red(wine, core):
    script = "y2xg y-3/1xg"
    press(wine, core, script)
    after = CorePicture(wine.prefix, 1, script)
    told(wine, after)
    client = wine.client_picture(lambda c: c.pixel(*[int(v) + o for v, o in zip(after.strokes[-1][2][1000], after.plot)])
                                    == (255, 0, 0))
    curves = assert_surface_as_core(client, after)
    assert curves == 2 and {s[1] for s in after.strokes} == {(0, 0, 255), (255, 0, 0)}, after.strokes[:1]
    # Antialiased edges, under Wine too: the program draws its curves itself.
    assert blended_pixels(client, after) > 500, "the curves' edges are not antialiased"


def check_clear(wine, core):
    press(wine, core, "c")
    told(wine, CorePicture(wine.prefix, 1, "y2xg y-3/1xgc"))
    client = wine.client_picture(lambda c: c.pixel(core.plot[0] + 100, core.plot[1] + 100) == SURFACE)
    assert_surface_as_core(client, core)


def check_fingers(wine, core):
    """Each finger presses the key it lifts on, once, also with two fingers
    down on two keys together; a finger that slides off its key presses
    nothing. The pointer's messages come as Windows sends them: each to the
    key the finger went down on (window_probe pointer)."""
    def finger(kind, finger_id, down_on, at=None):
        wine.probe("pointer", kind, str(finger_id), *map(str, centre(core.keys[down_on])),
                   *map(str, at or centre(core.keys[down_on])))

    y, two, x_squared, fraction, one = (key_numbers(k)[0] for k in "y2x/1")
    # Two pupils: ｙ= and ２ down together, lifted one after the other.
    finger("down", 1, y)
    finger("down", 2, two)
    finger("up", 1, y)
    finger("up", 2, two)
    told(wine, CorePicture(wine.prefix, 1, "y2xg y-3/1xgc y2"))
    # A finger slides off 「χ2」 onto the surface; 「分の」 then fits only
    # where 「χ2」 was not pressed.
    finger("down", 3, x_squared)
    finger("update", 3, x_squared, (core.plot[0] + 100, core.plot[1] + 100))
    finger("up", 3, x_squared, (core.plot[0] + 100, core.plot[1] + 100))
    finger("down", 4, fraction)
    finger("up", 4, fraction)
    finger("down", 5, one)
    finger("up", 5, one)
    told(wine, CorePicture(wine.prefix, 1, "y2xg y-3/1xgc y2/1"))


def check_icon_and_version_information(wine, core):
    from wine_window import EXE
    sizes = sorted(int(line.split()[1]) for line in wine.probe("icons", EXE).splitlines())
    # Every size Windows asks for: small and large icons at 100 % to 200 %, and Explorer's views.
    assert sizes == [16, 20, 24, 32, 40, 48, 64, 96, 128, 256], sizes
    fields = {tuple(line.split(" ", 2)[:2]): line.split(" ", 2)[2] for line in wine.probe("version", EXE).splitlines()}
    version = wine.prefix.run([EXE, "--version"]).stdout.decode().split()[-1]
    for language in ("041104B0", "040904B0"):
        assert fields[(language, "ProductName")] == "Quarvelle", fields
        assert fields[(language, "ProductVersion")] == version, (fields, version)
        assert fields[(language, "FileVersion")] == version, (fields, version)
        assert "Tolmeric" in fields[(language, "LegalCopyright")] and "MIT" in fields[(language, "LegalCopyright")], fields
    assert "グラフ" in fields[("041104B0", "FileDescription")], fields
    assert "graphs" in fields[("040904B0", "FileDescription")], fields


def check_close_box_ends_with_status_0(wine, core):
    wine.probe("close")
    assert wine.exit_status() == 0


def main():
    with WineRun(sys.argv[1]) as wine:
        wine.start()
        core = CorePicture(wine.prefix, 1)
        cases = [check_title_and_fixed_size, check_startup_picture, check_com_only_once_a_screen_reader_asks,
                 check_accessible_names_and_roles, check_focus_mark_only_once_the_keyboard_is_used,
                 check_keyboard, check_lesson_in_blue_and_red, check_clear, check_fingers, check_icon_and_version_information,
                 check_close_box_ends_with_status_0]
        return run_cases(wine, [(case, (core,)) for case in cases])


if __name__ == "__main__":
    sys.exit(main())
