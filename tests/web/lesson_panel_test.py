#!/usr/bin/python3
"""The lesson panel beside the window in the page's room, in Chromium's
whole accessibility tree (panel_checks.py asks every engine's for each
cell): after y = 2x², ½x², 3x², −x² keyed, the legend's items and the
table's rows, in order, equal the core's; the panel's key hides them and
the plane then equals the picture drawn without the panel; shown again
they return; 「消す」 empties them.

    lesson_panel_test.py SITE_DIR
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_runner import run_checks  # noqa: E402
from chromium import canvas_pixels, chromium, served  # noqa: E402
import panel_checks  # noqa: E402
from page_checks import press, room_panel, wait_for, wait_ready  # noqa: E402
from panel_checks import LESSON  # noqa: E402

SIZE = (1280, 800)


def core_answer(driver, script):
    return room_panel(driver, script)


def ax_panel(driver):
    """The legend's items and the table's rows as the accessibility tree
    reads them: each item's or cell's words from its text nodes, a header
    cell by its name."""
    nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}
    role = lambda n: n.get("role", {}).get("value")  # noqa: E731
    name = lambda n: n.get("name", {}).get("value", "")  # noqa: E731

    def words(n):
        if n.get("ignored"):
            return ""
        if role(n) in ("StaticText", "text"):
            return name(n)
        return "".join(words(by_id[c]) for c in n.get("childIds", []) if c in by_id)

    def under(n, wanted):
        found = []
        for c in n.get("childIds", []):
            child = by_id.get(c)
            if child is None:
                continue
            if role(child) in wanted:
                found.append(child)
            else:
                found += under(child, wanted)
        return found

    lists = [n for n in nodes if role(n) == "list" and not n.get("ignored")]
    tables = [n for n in nodes if role(n) == "table" and not n.get("ignored")]
    legend = [words(i) for ls in lists for i in under(ls, ("listitem",))]
    table = []
    for t in tables:
        for row in under(t, ("row",)):
            cells = under(row, ("rowheader", "columnheader", "cell", "gridcell"))
            table.append([(role(c), name(c) if role(c).endswith("header") and name(c) else words(c)) for c in cells])
    return legend, table


def expected(answer):
    """The core's legend and table in the accessibility tree's reading."""
    want = panel_checks.expected(answer)
    return want["legend"], [[tuple(cell) for cell in row] for row in want["table"]]


def panel_key(driver):
    return driver.execute_script(
        "const k = document.getElementById('lesson-panel-key'); return [k.textContent, k.getAttribute('aria-label')]")


def check_lesson_in_room(site):
    with served(site) as url, chromium(size=SIZE) as driver:
        driver.get(url)
        wait_ready(driver)
        wait_for(driver, "return !document.getElementById('lesson-panel').hidden", "the lesson panel")
        for script in LESSON:
            press(driver, script)
        keyed = "".join(LESSON)
        answer = core_answer(driver, keyed)
        assert len(answer["legend"]) == 4, f"the core's legend after the lesson: {answer['legend']}"
        shown = ax_panel(driver)
        assert shown == expected(answer), f"the panel reads {shown}, the core says {expected(answer)}"
        assert panel_key(driver) == [answer["key"]["shownCaption"], answer["key"]["shownName"]], panel_key(driver)
        with_numbers = canvas_pixels(driver)
        placed = driver.execute_script("return document.getElementById('window').getBoundingClientRect().toJSON()")

        # Hidden: nothing of the panel heard, the plane as drawn without it.
        driver.find_element("id", "lesson-panel-key").click()
        assert ax_panel(driver) == ([], []), f"hidden, the panel still reads {ax_panel(driver)}"
        assert panel_key(driver) == [answer["key"]["hiddenCaption"], answer["key"]["hiddenName"]], panel_key(driver)
        hidden = canvas_pixels(driver)
        assert hidden != with_numbers, "hiding left the graphs' numbers on the plane"
        assert driver.execute_script("return document.querySelectorAll('.axis-number').length") == 0, \
            "hidden, the axis numbers stay"
        assert driver.execute_script(
            "return document.getElementById('window').getBoundingClientRect().toJSON()") == placed, "hiding moved the window"
        # The same lesson keyed afresh with the panel hidden draws the same plane.
        driver.execute_script("location.reload()")
        wait_ready(driver)
        wait_for(driver, "return !document.getElementById('lesson-panel').hidden", "the lesson panel again")
        driver.find_element("id", "lesson-panel-key").click()
        for script in LESSON:
            press(driver, script)
        assert canvas_pixels(driver) == hidden, "hidden, the plane differs from the lesson drawn with the panel hidden"

        # Shown again: all back.
        driver.find_element("id", "lesson-panel-key").click()
        assert ax_panel(driver) == expected(answer), "shown again, the panel does not read as the core says"
        assert canvas_pixels(driver) == with_numbers, "shown again, the graphs' numbers are not as before"
        # 「消す」 empties the legend and the table.
        press(driver, "c")
        after = core_answer(driver, keyed + "c")
        assert after["legend"] == [] and ax_panel(driver) == expected(after), f"after 消す: {ax_panel(driver)}"


if __name__ == "__main__":
    site = sys.argv[1]
    sys.exit(run_checks([("the lesson in the room, heard as the core says, hidden and shown",
                          lambda: check_lesson_in_room(site))]))
