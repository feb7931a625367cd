"""What a screen reader gets from the real program, read through the desktop's
accessibility bus (AT-SPI) as a screen reader reads it: the tree of roles,
names, descriptions and showing states, keys pressed through the action
interface, the formula's changes as events, each key described by the
formula and the key just pressed by what it did (told with its text, which
is what a screen reader reads out), a held Enter heard once, and the focus
order. The screen reader
is switched on only once the program runs, as when a pupil turns it on in the
middle of a lesson.

In full screen, the lesson panel and the quit key too: the legend as a list
and the table of values as a table, their texts the core's; the panel's key,
which hides and shows them, and 「終了」, read last, reached by Tab after
「グラフ」 in that order, 「終了」 ending the program when pressed through its
action.

Run on a private session bus under a virtual display:
  xvfb-run -a dbus-run-session -- python3 screen_reader_e2e.py QUARVELLE [full-screen]"""

import subprocess
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import GLib, Gio  # noqa: E402
import pyatspi  # noqa: E402

import core_facts  # noqa: E402
import driver  # noqa: E402
from time_factor import SLOWER  # noqa: E402

# The keys' names by their script letters.
KEY_NAMES = {letter: core_facts.key_name(letter) for letter in core_facts.facts()["script"]}
# Reading order of the keys: the keypad row by row, as it is drawn.
KEYPAD_ORDER = core_facts.names_in_reading_order()
SURFACE = core_facts.layout()["plot"]["name"]
# Tab order: the surface, then the keys.
FOCUS_ORDER = [SURFACE] + core_facts.key_names()
QUIT = core_facts.facts()["quit"]["name"]
# What the lesson panel's list and table are called (the core's names).
LEGEND = driver.lesson_panel(("full-screen", 1920, 1080))["names"]["legend"]
TABLE = driver.lesson_panel(("full-screen", 1920, 1080))["names"]["table"]
# The lesson of the board: three blue curves and a red one.
BOARD_LESSON = "y2xg y2/1xg y3xg y-xg"


def core_key():
    """The lesson panel's key as the core names it."""
    return driver.lesson_panel(("full-screen", 1920, 1080))["key"]
# Sanitized builds run slower: their test preset stretches the waits.


def pump(seconds):
    """Lets the bus deliver what it has for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def start_accessibility_bus():
    """The desktop's accessibility bus, up before any program starts, as in
    any desktop session (asked for its address, it is started)."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None,
                  Gio.DBusCallFlags.NONE, -1, None)


def turn_screen_reader_on():
    """What a screen reader does when it starts: tell the session's
    accessibility bus that one is listening, so toolkits switch on."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def walk(accessible):
    yield accessible
    for i in range(accessible.childCount):
        yield from walk(accessible.getChildAtIndex(i))


def described(accessible):
    return f"{accessible.getRoleName()} {accessible.name!r}"


class Reader:
    """One run of the program as a screen reader sees it."""

    def __init__(self, exe, full_screen=False):
        self.events = []
        self.full_screen = full_screen
        start_accessibility_bus()
        if full_screen:
            self.app = driver.App(exe, ["--full-screen"], layout=driver.Layout.full_screen(*driver.screen_size()))
        else:
            self.app = driver.App(exe)
        turn_screen_reader_on()
        pyatspi.Registry.registerEventListener(self._heard, "object:property-change:accessible-name",
                                               "object:property-change:accessible-description",
                                               "object:state-changed:focused", "object:state-changed:showing")
        self.application = self._find_application()
        frames = [self.application.getChildAtIndex(i) for i in range(self.application.childCount)]
        assert len(frames) == 1, f"{len(frames)} top-level objects"
        self.frame = frames[0]

    def _heard(self, event):
        # A description as the event tells it, where it carries the text (a
        # screen reader reads that out); else as the object has it now.
        description = event.any_data if isinstance(event.any_data, str) else event.source.description
        self.events.append((event.type, event.detail1, event.source.getRoleName(), event.source.name, description))

    def _find_application(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                if child is not None and child.name == "quarvelle":
                    return child
            pump(0.1)
        raise AssertionError("the program never appeared on the accessibility bus")

    def part(self, name, role=None):
        found = [c for c in walk(self.frame) if c.name == name and (role is None or c.getRoleName() == role)]
        assert len(found) == 1, f"{len(found)} objects named {name!r}"
        return found[0]

    def panel(self):
        labels = [c for c in walk(self.frame) if c.getRoleName() == "label"]
        assert len(labels) == 1, f"labels read: {[described(c) for c in labels]}"
        return labels[0]

    def press(self, script):
        """Presses keys through the action interface, as a screen reader's
        user does, and waits for each press to be taken."""
        for ch in script.replace(" ", ""):
            key = self.part(KEY_NAMES[ch], "push button")
            action = key.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            assert "Press" in names, f"{described(key)} offers {names}"
            action.doAction(names.index("Press"))
            pump(0.25 * SLOWER)  # the press is animated: the click comes a moment later

    def close(self):
        self.app.stop()


def test_tree_as_read(reader):
    """The tree: the surface, the formula panel and the keys, nothing else."""
    assert reader.application.getRoleName() == "application"
    frame = reader.frame
    assert frame.getRoleName() == "frame", described(frame)
    assert frame.name == driver.title(), frame.name
    children = [frame.getChildAtIndex(i) for i in range(frame.childCount)]
    read = [(c.getRoleName(), c.name) for c in children]
    # As at the start: no formula, no graph.
    start = core_facts.after("")
    want = [("image", SURFACE), ("label", start["formulaPanel"])] + [("push button", n) for n in KEYPAD_ORDER]
    inner = 0
    if reader.full_screen:
        core = driver.lesson_panel_view(*driver.screen_size())
        want += [("list", LEGEND), ("table", TABLE), ("push button", core_key()["shownName"]), ("push button", QUIT)]
        # The list's items and the table's cells are read within them.
        inner = sum(len(list(walk(c))) - 1 for c in children if c.getRoleName() in ("list", "table"))
    assert read == want, read
    surface = children[0]
    assert surface.childCount == 0, "the picture has parts of its own"
    assert surface.description == start["described"], surface.description
    # Everything in the tree is on screen; nothing else is read.
    everything = list(walk(frame))
    assert len(everything) == 1 + len(children) + inner, [described(c) for c in everything]
    for accessible in everything:
        assert showing(accessible), f"{described(accessible)} is not showing"
        assert accessible.getState().contains(pyatspi.STATE_VISIBLE), described(accessible)
        assert not accessible.name.startswith("step:"), "the status line is read"
    for i, child in enumerate(children):
        assert child.parent == frame and child.getIndexInParent() == i, described(child)


# A formula keyed step by step: each key, with the formula as it then reads.
FORMULA = "y-4/3x"
FORMULA_STEPS = [(key, core_facts.after(FORMULA[:i + 1])["formulaPanel"]) for i, key in enumerate(FORMULA)]


def announced(events, key):
    """What a key was told to have done: the words of each change of its
    description, as the event carries them."""
    return [description for kind, _, role, name, description in events
            if kind == "object:property-change:accessible-description" and role == "push button"
            and name == KEY_NAMES[key] and description != ""]


def test_formula_keyed_through_actions_is_heard_once(reader):
    reader.events.clear()
    panel = reader.panel()
    told = []
    for key, spoken in FORMULA_STEPS:
        step = len(reader.events)
        reader.press(key)
        told += announced(reader.events[step:], key)
        assert panel.name == spoken, (key, panel.name)
        # Read aloud, the window gives the formula once: the panel, and no
        # label of its pieces.
        assert reader.panel().name == spoken
        # Every key is described by the formula as it now reads.
        for name in KEYPAD_ORDER:
            assert reader.part(name, "push button").description == spoken, (key, name)
    heard = [e for e in reader.events if e[0] == "object:property-change:accessible-name"]
    assert [(role, name) for _, _, role, name, _ in heard] == [("label", s) for _, s in FORMULA_STEPS], heard
    # Each key's formula told once, by the key pressed, with its text.
    assert told == [s for _, s in FORMULA_STEPS], reader.events

    reader.events.clear()
    reader.press("g")
    drawn = core_facts.after(FORMULA + "g")
    assert announced(reader.events, "g") == [drawn["announcement"]], reader.events
    surface = reader.part(SURFACE, "image")
    assert surface.description == drawn["described"], surface.description
    reader.events.clear()
    reader.press("g")  # drawn again: told again
    assert announced(reader.events, "g") == [drawn["announcement"]], reader.events
    reader.press("y2xg")
    after_both = core_facts.after(FORMULA + "gg" + "y2xg")
    both = after_both["described"]
    assert len(after_both["graphs"]) == 2 and surface.description == both, surface.description
    assert panel.name == after_both["formulaPanel"]
    descriptions = [e[4] for e in reader.events if e[0] == "object:property-change:accessible-description"
                    and e[2] == "image"]
    assert descriptions[-1] == both, descriptions

    reader.events.clear()
    reader.press("c")
    cleared = core_facts.after(FORMULA + "gg" + "y2xg" + "c")
    assert panel.name == cleared["formulaPanel"] and surface.description == cleared["described"]
    kinds = {(e[0], e[2]) for e in reader.events if e[0] != "object:state-changed:showing"}
    assert [reader.part(n, "push button").description for n in KEYPAD_ORDER] \
        == [cleared["announcement"] if n == KEY_NAMES["c"] else "" for n in KEYPAD_ORDER]
    assert kinds == {("object:property-change:accessible-name", "label"),
                     ("object:property-change:accessible-description", "image"),
                     ("object:property-change:accessible-description", "push button")}, reader.events
    assert announced(reader.events, "c") == [cleared["announcement"]], reader.events
    # A key that does not fit says so, once each time, and changes nothing.
    refused = core_facts.after(FORMULA + "gg" + "y2xg" + "c3")
    assert refused["formulaPanel"] == cleared["formulaPanel"] != refused["announcement"], refused
    for _ in range(2):
        reader.events.clear()
        reader.press("3")
        assert announced(reader.events, "3") == [refused["announcement"]], reader.events
        assert panel.name == cleared["formulaPanel"]
    test_tree_as_read(reader)


def test_focus_order(reader):
    subprocess.run(["xdotool", "windowfocus", "--sync", reader.app.window], check=True)
    assert reader.part(SURFACE).queryComponent().grabFocus()
    pump(0.2)
    order = FOCUS_ORDER + [core_key()["shownName"], QUIT] if reader.full_screen else FOCUS_ORDER
    focused = []
    for _ in order:
        now = [c for c in walk(reader.frame) if c.getState().contains(pyatspi.STATE_FOCUSED)]
        assert len(now) == 1, [described(c) for c in now]
        focused.append(now[0].name)
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        pump(0.2 * SLOWER)
    assert focused == order, focused
    # Round the window and back to the surface, each step told on the bus.
    gained = [e[3] for e in reader.events if e[0] == "object:state-changed:focused" and e[1] == 1]
    assert gained[-len(order):] == order[1:] + order[:1], gained


def keyboard_repeat():
    """The X server's auto-repeat: its delay and its rate a second."""
    said = subprocess.run(["xset", "q"], capture_output=True, text=True, check=True).stdout
    assert "auto repeat:  on" in said, said
    words = said.split()
    return int(words[words.index("delay:") + 1]) / 1000, int(words[words.index("rate:") + 1])


def test_held_enter_presses_once(reader):
    """Enter held down on 「２」 after 「ｙ＝」, long enough for the server to
    repeat it ten times: 「２」 tells once what it did, and never that it
    cannot be used again."""
    reader.press("cy")
    subprocess.run(["xdotool", "windowfocus", "--sync", reader.app.window], check=True)
    assert reader.part(KEY_NAMES["2"], "push button").queryComponent().grabFocus()
    pump(0.2 * SLOWER)
    reader.events.clear()
    delay, rate = keyboard_repeat()
    subprocess.run(["xdotool", "keydown", "Return"], check=True)
    try:
        pump(delay + 10 / rate)
    finally:
        subprocess.run(["xdotool", "keyup", "Return"], check=True)
    pump(0.3 * SLOWER)
    told = announced(reader.events, "2")
    assert told == ["y イコール 2"], f"2 held told {told}"
    assert reader.panel().name == "y イコール 2", reader.panel().name


def press_named(reader, name):
    action = reader.part(name, "push button").queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert "Press" in names, names
    action.doAction(names.index("Press"))
    pump(0.25 * SLOWER)


def check_panel_as_the_core(reader, script):
    """The list's items and the table's cells read as the core gives them
    for the keys of `script`."""
    core = driver.lesson_panel(("full-screen", *driver.screen_size()), script)
    legend = reader.part(LEGEND, "list")
    shown = core["view"]["panel"]["legendShown"]
    entries = [e for e in core["legend"] if e["number"] in shown["numbers"]]
    items = [legend.getChildAtIndex(i) for i in range(legend.childCount)]
    heard = [(i.getRoleName(), i.name, i.description) for i in items]
    rows = {r["number"]: r for r in core["table"]["rows"]}
    want = [("list item", e["spoken"], rows[e["number"]]["spokenValues"]) for e in entries]
    if shown["more"]:
        want.append(("list item", shown["moreText"], ""))
    assert heard == want, heard
    table = reader.part(TABLE, "table").queryTable()
    shown_rows = [rows[n] for n in core["view"]["panel"]["tableShown"]["numbers"]]
    assert (table.nRows, table.nColumns) == (len(shown_rows), len(core["table"]["xs"])), (table.nRows, table.nColumns)
    cells = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)] for r in range(table.nRows)]
    assert cells == [[y["spoken"] for y in row["ys"]] for row in shown_rows], cells
    assert [table.getColumnDescription(c) for c in range(table.nColumns)] == [x["spoken"] for x in core["table"]["xs"]]
    assert [table.getRowDescription(r) for r in range(table.nRows)] == [row["spoken"] for row in shown_rows]


def test_lesson_panel_read_as_the_core(reader):
    """The board's lesson keyed through the actions: the legend and the table
    as the core has them; the panel's key hides them (out of the tree) and
    shows them again; 「消す」 empties them. What each key says stays as it is."""
    key = core_key()
    reader.events.clear()
    reader.press(BOARD_LESSON)
    assert announced(reader.events, "g")[-1] == "y イコール マイナス エックス2乗 のグラフ 赤", reader.events
    check_panel_as_the_core(reader, BOARD_LESSON)
    press_named(reader, key["shownName"])
    children = [reader.frame.getChildAtIndex(i) for i in range(reader.frame.childCount)]
    assert not [c for c in children if c.name in (LEGEND, TABLE)], [described(c) for c in children]
    reader.part(key["hiddenName"], "push button")
    press_named(reader, key["hiddenName"])
    check_panel_as_the_core(reader, BOARD_LESSON)
    reader.press("c")
    check_panel_as_the_core(reader, BOARD_LESSON + " c")
    assert reader.part(LEGEND, "list").childCount == 0


def test_quit_key_pressed_ends_the_program(reader):
    action = reader.part(QUIT, "push button").queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert "Press" in names, names
    action.doAction(names.index("Press"))
    try:
        status = reader.app.process.wait(timeout=5 * SLOWER)
    except subprocess.TimeoutExpired:
        raise AssertionError("still running after 終了 was pressed")
    assert status == 0, f"exit status {status}"


def main():
    full_screen = sys.argv[2:] == ["full-screen"]
    reader = Reader(sys.argv[1], full_screen)
    cases = [(test_tree_as_read, ())]
    if not full_screen:
        cases += [(test_formula_keyed_through_actions_is_heard_once, ()), (test_held_enter_presses_once, ())]
    cases.append((test_focus_order, ()))
    if full_screen:
        cases += [(test_lesson_panel_read_as_the_core, ()), (test_quit_key_pressed_ends_the_program, ())]
    try:
        return driver.run_cases(reader, cases)
    finally:
        reader.close()


if __name__ == "__main__":
    sys.exit(main())
