"""What a real screen reader says over a whole lesson: Debian's Orca, in a
private session (orca_session.py), follows a pupil who keys y = 2x² by Tab
and Space, draws it, goes back to the surface, clears it and looks again.
Each step's utterances are compared with what must be heard, in full: the
key's name and role on arriving, the one announcement of what it did, the
surface's graphs as words, the formula again on asking (Where Am I, and on
the page Say All); never the status line, the display's cells, a
typographic "x²" (heard as "superscript 2"), an offer to translate, nor
anything twice.

usage, under xvfb-run -a dbus-run-session --:
  orca_e2e.py desktop QUARVELLE   the desktop program
  orca_e2e.py web SITE            the page, served on 127.0.0.1, in Chromium"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import core_facts
import orca_session

TITLE = core_facts.layout()["title"]
SURFACE = core_facts.layout()["plot"]["name"]
# Orca's own echo of the keys typed.
ECHO = {"tab", "left shift", "space", "return"}
# Never heard: the status line, the display's cells and the captions drawn
# on keys and axes, a typographic square, an offer to translate.
NEVER = ["step:", "Label", "ｙ", "χ", "－", "²", "superscript", "Translate", "translate", "翻訳"]

# Keys in focus order after the surface (Tab moves right, Shift+Tab left).
FOCUS_ORDER = core_facts.key_names()
# The keys' names by their script letters.
ONE, TWO, NINE, Y_EQUALS, MINUS, X_SQUARED, GRAPH_KEY, CLEAR = map(core_facts.key_name, "129y-xgc")


def path(start, goal):
    """The Tab or Shift+Tab presses from one key to another (None: the
    surface), and the keys passed on the way."""
    places = [None] + FOCUS_ORDER
    i, j = places.index(start), places.index(goal)
    step, key = (1, "Tab") if j > i else (-1, "shift+Tab")
    return [key] * abs(j - i), [places[k] for k in range(i + step, j + step, step)]


# The lesson after start-up, from the surface, step by step: a key to go to
# and press, with what its press announces and the formula after it; or the
# surface (None) to go back to, with what it is heard to hold.
# What is heard comes from the core: core_facts.after(keys typed so far).
LESSON_ROUTE = "y2xg.c."
LESSON_KEYS = LESSON_ROUTE.replace(".", "")


def lesson_steps(route=LESSON_ROUTE):
    """The route, "." for the surface, as (key name or None, heard, formula)."""
    steps, keyed = [], ""
    for letter in route:
        if letter == ".":
            now = core_facts.after(keyed)
            steps.append((None, now["described"], now["formula"]))
        else:
            keyed += letter
            now = core_facts.after(keyed)
            steps.append((core_facts.key_name(letter), now["announcement"], now["formula"]))
    return steps


LESSON = lesson_steps()
# Nothing drawn, nothing keyed: the surface as heard at the start.
EMPTY = core_facts.after("")["described"]


class Desktop:
    """The desktop program: Orca reads a Qt window through AT-SPI."""

    def __init__(self, session, exe):
        import driver
        self.session = session
        self.app = driver.App(exe)

    def start_heard(self, since):
        self.session.wait_quiet(quiet=2, since=0)
        heard = self.session.said_since(since)
        # Orca, switched on after the program, finds its window at once.
        expect(heard, ["Screen reader on.", f"{TITLE} frame."] + self.surface(EMPTY), "start-up")

    def key(self, name, formula):
        """Arriving on a key: its name, and the formula as it now reads."""
        return [f"{name} push button."] + ([f"{formula}."] if formula else [])

    def announced(self, text):
        return text

    def where_am_i(self, name, formula):
        """Where Am I on a key: its name and the formula, its description,
        in one."""
        return [f"{name} push button {formula}."]

    def surface(self, description):
        return [f"{SURFACE} image.", f"{description}."]

    def stop(self):
        self.app.stop()
        return True


class Web:
    """The page in Chromium, not headless: Orca reads it through Chromium's
    accessibility tree."""

    def __init__(self, session, site):
        from chromium import served
        self.session = session
        self.profile = tempfile.mkdtemp(prefix="quarvelle-chromium-")
        self.server = served(site)
        url = self.server.__enter__()
        out = open(os.path.join(session.folder, "chromium.out"), "w")
        self.browser = subprocess.Popen(
            # --test-type: no bar over the page about --no-sandbox, which root needs.
            ["/usr/bin/chromium", "--no-sandbox", "--test-type", "--force-renderer-accessibility", "--no-first-run",
             "--no-default-browser-check", "--disable-gpu", "--disable-dev-shm-usage", "--disable-sync",
             "--disable-background-networking", "--disable-component-update", "--disable-default-apps",
             "--disable-extensions", "--password-store=basic", f"--user-data-dir={self.profile}",
             "--window-size=1000,700", url],
            stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, start_new_session=True)
        out.close()

    def start_heard(self, since):
        # Orca reads a page through once it has loaded: a key typed before
        # it has finished would stop it where it is, and the focus with it.
        # The window's keys, the lesson panel (its list and its table, then
        # its key), then the full-screen control beside them.
        panel = core_facts.panel(1000, 700, 1, "")
        read_through = [panel["key"]["shownName"], "push button", "全画面", "toggle button", "not pressed"]
        deadline = time.monotonic() + 120 * orca_session.SLOWER
        while time.monotonic() < deadline and self.session.said_since(since)[-len(read_through):] != read_through:
            time.sleep(0.2)
        self.session.wait_quiet(quiet=2, since=0)
        heard = self.session.said_since(since)
        assert any(TITLE in u for u in heard), f"start-up: the title not heard: {heard}"
        assert heard[-len(read_through):] == read_through, f"start-up: the page not read through: {heard}"
        last_key = max(i for i, u in enumerate(heard) if u == FOCUS_ORDER[-1])
        between = heard[last_key:-len(read_through)]
        assert panel["names"]["legend"] in between and panel["table"]["corner"] in between, \
            f"start-up: the lesson panel's list and table not read after the keys: {between}"
        never_heard(heard, "start-up")
        # The page starts without focus: the first Tab brings it to the surface.
        mark = self.session.mark()
        self.session.type("Tab")
        expect(self.session.said_since(mark), self.surface(EMPTY), "Tab to the surface")

    def key(self, name, formula):
        return [f"{name} push button."]

    def announced(self, text):
        return text

    def where_am_i(self, name, formula):
        """Where Am I on a key: its name, then the formula panel, the keys'
        details (a section of the page)."""
        return [f"{name} push button.", f"section {formula}."]

    def surface(self, description):
        return [f"{SURFACE} {description} image."]

    def read_through(self, formula):
        """Say All from the top of the page: the formula panel is read, as
        it now stands, between the surface and the keys."""
        mark = self.session.mark()
        self.session.type("ctrl+Home")
        self.session.type("KP_Add")
        self.session.wait_quiet(quiet=3, since=mark)
        said = [u for u in self.session.said_since(mark) if u not in ECHO]
        never_heard(said, "Say All")
        assert formula in said, f"Say All: the formula {formula!r} not read: {said}"
        first_key = min(said.index(n) for n in FOCUS_ORDER if n in said)
        assert said.index(formula) < first_key, f"Say All: the formula not read before the keys: {said}"

    def stop(self):
        gone = orca_session.stop_group(self.browser)
        self.server.__exit__(None, None, None)
        shutil.rmtree(self.profile, ignore_errors=True)
        return gone


def never_heard(heard, where):
    for utterance in heard:
        for word in NEVER:
            assert word not in utterance, f"{where}: {word!r} heard in {utterance!r}; all heard: {heard}"


def expect(heard, wanted, where):
    """The step's utterances, Orca's key echo aside, are exactly `wanted`."""
    never_heard(heard, where)
    said = [u for u in heard if u not in ECHO]
    assert said == wanted, f"{where}: heard {said}, want {wanted}"


def run_lesson(session, face, started):
    """The lesson, once the face has started (at the log's place `started`)."""
    face.start_heard(started)
    print("PASS start-up", flush=True)
    at = None
    formula = ""
    for goal, heard, formula_after in LESSON:
        keys, passed = path(at, goal)
        mark = session.mark()
        session.type(*keys)
        arrived = [u for k in passed[:-1] for u in face.key(k, formula)]
        arrived += face.surface(heard) if goal is None else face.key(goal, formula)
        expect(session.said_since(mark), arrived, f"to {goal or SURFACE}")
        at = goal
        formula = formula_after
        if goal is not None:
            mark = session.mark()
            session.type("space")
            expect(session.said_since(mark), [face.announced(heard)], f"Space on {goal}")
        print(f"PASS {goal or SURFACE}", flush=True)


# After the lesson: a key that does not fit, then a formula, drawn.
QUICK_HANDS = "1y-9xg"


def run_quick_hands(session, face):
    """After the lesson, from the surface: a key that does not fit, a key's
    result followed by a Tab within 100 ms, and 「グラフ」 pressed twice."""
    # (the key to go to, the formula then, Space: heard, the core after it);
    # ｙ= is pressed below, with a quick Tab.
    steps, keyed = [], LESSON_KEYS
    for letter in QUICK_HANDS:
        formula = core_facts.after(keyed)["formula"]
        keyed += letter
        now = core_facts.after(keyed)
        steps.append((core_facts.key_name(letter), formula, None if letter == "y" else now["announcement"], now))
    at = None  # the surface
    for goal, formula, heard, now in steps:
        keys, _ = path(at, goal)
        at = goal
        if keys:
            mark = session.mark()
            session.type(*keys)
            said = [u for u in session.said_since(mark) if u not in ECHO]
            assert said[-len(face.key(goal, formula)):] == face.key(goal, formula), f"to {goal}: heard {said}"
        if heard is None:
            # Space, then Tab within 100 ms: the result is heard all the same, once.
            mark = session.mark()
            session.type_quickly("space", "Tab")
            # The result may have been handed to speech before the Tab, whose
            # focus speech then cuts it off: its words must come again after
            # the key arrived at is named, as the result said again or (on
            # the desktop) as the formula that key is described by.
            said = [u for u in session.said_since(mark) if u not in ECHO]
            at = FOCUS_ORDER[FOCUS_ORDER.index(goal) + 1]
            arrived = face.key(at, now["formula"])
            result = face.announced(now["announcement"])
            heard_again = (said in ([*arrived, result], [result, *arrived, result])
                           or (said == [result, *arrived] and arrived[-1] == f"{result}."))
            assert heard_again, f"Space then Tab at once: heard {said}, want the result after {arrived}"
            print("PASS Space then a quick Tab", flush=True)
            continue
        mark = session.mark()
        session.type("space")
        expect(session.said_since(mark), [face.announced(heard)], f"Space on {goal}")
    # Drawn again: heard again.
    mark = session.mark()
    session.type("space")
    expect(session.said_since(mark), [face.announced(steps[-1][2])], f"Space on {GRAPH_KEY} again")
    print("PASS a key that does not fit, and グラフ twice", flush=True)


def run_formula_on_demand(session, face):
    """After the quick hands, on 「グラフをかく」: back to 「エックス2乗」 and
    Where Am I there gives the formula as it now reads; on the page Say All
    from the top reads it too."""
    formula = core_facts.after(LESSON_KEYS + QUICK_HANDS)["formula"]
    mark = session.mark()
    session.type("shift+Tab")
    said = [u for u in session.said_since(mark) if u not in ECHO]
    assert said == face.key(X_SQUARED, formula), f"to {X_SQUARED}: heard {said}"
    mark = session.mark()
    session.type("KP_Enter")
    expect(session.said_since(mark), face.where_am_i(X_SQUARED, formula), f"Where Am I on {X_SQUARED}")
    if hasattr(face, "read_through"):
        face.read_through(formula)
    print("PASS the formula again on demand", flush=True)


def run_with_face(session, kind, target, steps):
    """Starts the session and the face (`kind`: desktop or web), runs
    steps(session, face, started) and stops them all. On the desktop the
    screen reader is switched on once the program runs, as a pupil may do in
    the middle of a lesson. Returns the exit status: 77 where another Orca
    runs."""
    try:
        session.start(orca=kind != "desktop")
    except orca_session.OtherOrca as reason:
        print(f"SKIP: {reason}")
        return 77
    face = None
    try:
        started = session.mark()
        face = (Desktop if kind == "desktop" else Web)(session, target)
        if kind == "desktop":
            session.start_orca()
        steps(session, face, started)
        status = 0
    except AssertionError as failure:
        print(f"FAIL {failure}")
        status = 1
    finally:
        left = [] if face is None or face.stop() else [kind]
        left += session.stop()
    if left:
        print(f"FAIL left running: {', '.join(left)}")
        status = 1
    if status:
        print(f"Orca's log and the session's files are kept in {session.folder}")
    else:
        session.remove()
    return status


def main():
    def steps(session, face, started):
        run_lesson(session, face, started)
        run_quick_hands(session, face)
        run_formula_on_demand(session, face)
    return run_with_face(orca_session.Session(), sys.argv[1], sys.argv[2], steps)


if __name__ == "__main__":
    sys.exit(main())
