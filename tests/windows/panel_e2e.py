#!/usr/bin/python3
"""The lesson panel of quarvelle.exe --full-screen under Wine, on a board's
screen: the lesson 2x², ½x², 3x², −x² read through MSAA from the legend and
the table as the core gives them; the panel's key hides them, and the plane
is then the core's plane at that scale; shown again they return; 消す
empties them. All held against the core (core_picture).

    panel_e2e.py FOLDER    (on its own X screen: xvfb-run -a)
"""
import sys

from driver import run_cases
from picture_checks import assert_panel_marks, assert_surface_as_core, surface_differences_beside_panel_marks
from scale_e2e import screen_size
from window_e2e import GREEN, centre, press, told
from wine_window import CorePicture, WineRun, wait_for

LESSON = "y2xg y2/1xg y3xg y-xg"
BLUE, RED = (0, 0, 255), (255, 0, 0)


def heard_as_core(wine, core, shown=True):
    """Waits until MSAA reads the legend and the table as the core says they
    are read, shown or hidden."""
    want = {core.text["legend"]: (shown, core.heard["legend"]), core.text["table"]: (shown, core.heard["table"])}
    def matches():
        read = wine.rows()
        return read if read == want else None
    try:
        return wait_for(matches, "the legend and the table as the core reads them")
    except AssertionError:
        raise AssertionError(f"read {wine.rows()!r}, not {want!r}") from None


def key_name(wine):
    return next(c[0] for c in wine.controls() if c[0] in (CORE.text["panelkey"], CORE.text["panelkeyhidden"]))


def colours_in(client, box):
    left, top, width, height = box
    return {client.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)}


def moved(before, after, core):
    """Pixels that differ between two pictures outside the plane, the
    panel's legend and table and the key's own face: hiding and showing
    move and resize nothing."""
    boxes = [core.plot, core.legendbox, core.tablebox, core.panelkey]
    assert (before.width, before.height) == (after.width, after.height)
    return [(x, y) for y in range(after.height) for x in range(after.width)
            if before.pixel(x, y) != after.pixel(x, y)
            and not any(l <= x < l + w and t <= y < t + h for l, t, w, h in boxes)]


def check_read_as_core(wine, core):
    press(wine, core, LESSON)
    after = CorePicture(wine.prefix, core.placement, LESSON)
    told(wine, after)
    assert [n for n, _ in after.heard["legend"]][0] == "1 ばん y イコール 2 エックス2乗 青", after.heard["legend"]
    assert len(after.heard["table"]) == 4 and len(after.plane_numbers) == 4, (after.heard, after.plane_numbers)
    heard_as_core(wine, after)
    client = wine.client_picture(lambda c: BLUE in colours_in(c, after.legendbox))
    # The legend and the table in the graphs' colours, the plane with their numbers.
    assert {BLUE, RED} <= colours_in(client, after.legendbox) and {BLUE, RED} <= colours_in(client, after.tablebox)
    assert assert_surface_as_core(client, after, panel=True, under_names=True) == 4
    assert_panel_marks(client, after)
    wine.lesson = after


def check_key_hides_and_shows_moving_nothing(wine, core):
    after = wine.lesson
    before = wine.client_picture()
    wine.click(*centre(core.panelkey))
    wait_for(lambda: key_name(wine) == core.text["panelkeyhidden"], "the key's name 式を表示")
    heard_as_core(wine, after, shown=False)
    # The plane as the window draws it at that scale: every pixel of the
    # grid, the curves at the core's points, no number on it.
    hidden = wine.client_picture(lambda c: colours_in(c, after.legendbox) == {GREEN})
    assert assert_surface_as_core(hidden, after, under_names=True) == 4
    # Beside the numbers, the plane as it was with them, to the last pixel.
    differ = surface_differences_beside_panel_marks(before, hidden, after)
    assert not differ, f"hiding changed {len(differ)} pixels of the plane beside its numbers, from {differ[:5]}"
    assert colours_in(hidden, after.tablebox) == {GREEN}
    wine.click(*centre(core.panelkey))
    wait_for(lambda: key_name(wine) == core.text["panelkey"], "the key's name 式を隠す")
    heard_as_core(wine, after)
    shown = wine.client_picture(lambda c: BLUE in colours_in(c, after.legendbox))
    assert assert_surface_as_core(shown, after, panel=True, under_names=True) == 4
    assert_panel_marks(shown, after)
    # The focus on the key both times: only what the panel shows differs.
    changed = moved(hidden, shown, core)
    assert not changed, f"showing changed {len(changed)} pixels outside the panel, from {changed[:5]}"
    # And it returns as it was.
    for box in (core.plot, after.legendbox, after.tablebox):
        left, top, width, height = box
        assert all(shown.pixel(x, y) == before.pixel(x, y) for y in range(top, top + height)
                   for x in range(left, left + width)), f"not as before in {box}"


def check_enter_on_the_key(wine, core):
    """Reached by Tab after 「グラフ」, the key takes Enter and Space as the
    keypad's keys do."""
    focus = lambda: next((c[0] for c in wine.controls() if c[4]), None)  # noqa: E731
    for _ in range(len(core.key_names) + 3):
        if focus() == core.text["panelkey"]:
            break
        before = focus()
        wine.key("Tab")
        wait_for(lambda: focus() != before, "the focus to move")
    assert focus() == core.text["panelkey"], focus()
    wine.key("Return")
    wait_for(lambda: key_name(wine) == core.text["panelkeyhidden"], "Enter to hide the panel")
    heard_as_core(wine, wine.lesson, shown=False)
    wine.key("space")
    wait_for(lambda: key_name(wine) == core.text["panelkey"], "Space to show it again")
    heard_as_core(wine, wine.lesson)


def check_clear_empties_them(wine, core):
    press(wine, core, "c")
    cleared = CorePicture(wine.prefix, core.placement, LESSON + "c")
    assert cleared.heard == {"legend": [], "table": []} and not cleared.plane_numbers
    told(wine, cleared)
    heard_as_core(wine, cleared)
    client = wine.client_picture(lambda c: colours_in(c, cleared.legendbox) == {GREEN})
    assert colours_in(client, cleared.tablebox) == {GREEN}
    assert_surface_as_core(client, cleared, panel=True, under_names=True)
    assert_panel_marks(client, cleared)  # the axis numbers stay


CORE = None


def main():
    global CORE
    with WineRun(sys.argv[1], ["--full-screen"]) as wine:
        wine.start()
        wait_for(wine.controls, "the window read")
        CORE = CorePicture(wine.prefix, screen_size())
        CORE.placement = screen_size()
        cases = [check_read_as_core, check_key_hides_and_shows_moving_nothing, check_enter_on_the_key,
                 check_clear_empties_them]
        return run_cases(wine, [(case, (CORE,)) for case in cases])


if __name__ == "__main__":
    sys.exit(main())
