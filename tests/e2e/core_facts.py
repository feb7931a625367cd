"""What the core decides, asked of the core: the tests of every face check
against these facts instead of keeping copies of the layout, the keys and the
rules. CORE_FACTS is the command that prints them (tools/core_facts, or its
web build under node); each set of queries is asked once per run. Where the
command runs only in a prefix of its own (core_facts.exe under Wine), the
test hands over the means to run it (run_with)."""
import functools
import json
import os
import shlex
import subprocess


def _command():
    command = os.environ.get("CORE_FACTS")
    if not command:
        raise RuntimeError("CORE_FACTS names no command that prints the core's facts")
    return shlex.split(command)


def _run_here(arguments):
    out = subprocess.run(arguments, capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f"{' '.join(arguments)}: {out.stderr.strip()}")
    return out.stdout


_run = _run_here


def run_with(run):
    """Runs the command through run(arguments) -> its standard output from now on."""
    global _run
    _run = run
    facts.cache_clear()


@functools.lru_cache(maxsize=None)
def facts(*queries):
    """The facts, with the core's answers to the queries (tools/facts.h)."""
    out = _run([*_command(), *queries])
    try:
        return json.loads(out)
    except ValueError:
        raise RuntimeError(f"core_facts {' '.join(queries)} printed no facts: {out[:200]!r}") from None


def layout():
    """The window's layout in its own pixels, as the page takes it."""
    return facts()["layout"]


def window_size():
    return layout()["width"], layout()["height"]


def keys():
    """The keys in focus order: key (its number), caption, box, px, name."""
    return layout()["keys"]


def key(number):
    return next(k for k in keys() if k["key"] == number)


def tab_position(number):
    """Where Tab reaches a key among the keys, from 1: the page holds its
    keys in that order."""
    return facts()["focusOrder"].index(number) + 1


def key_names():
    """Accessible names of the keys, in the order Tab reaches them."""
    return [k["name"] for k in keys()]


def names_in_reading_order():
    """Accessible names of the keys, in the order a screen reader lists them."""
    return [key(n)["name"] for n in layout()["readingOrder"]]


def key_numbers(script):
    """The keys of a script such as "y-3/1xg", by number."""
    letters = facts()["script"]
    return [letters[ch] for ch in script if ch not in " \n"]


def key_name(letter):
    return key(key_numbers(letter)[0])["name"]


def colour(name):
    return tuple(facts()["colours"][name])


def placed(scale):
    """Every part's box at the scale, in whole device pixels as the core rounds them."""
    return facts(f"scale={scale:.17g}")["placed"]


def full_screen(width, height):
    return facts(f"screen={width}x{height}")["fullScreen"]


def fit(room, asked, frame=(0, 0)):
    """The scale a window asked at `asked` opens at in `room` (width, height)
    with `frame` around its client area."""
    return facts(f"fit={room[0]}x{room[1]},{frame[0]}x{frame[1]},{asked:.17g}")["fit"]["scale"]


def mapping(ratio):
    return facts(f"ratio={ratio:.17g}")["mapping"]


def after(script):
    """What the window shows and says after the keys of a script, from the
    start: cells ([caption, shown]), formulaPanel, announcement, graphs,
    pictureLabel, status, described (the plane as a screen reader hears it
    described) and formula (the formula as read aloud, empty when none)."""
    answer = facts("lesson=" + "".join(script.split()))
    return dict(answer["lesson"][-1], described=answer["described"][-1], formula=answer["formula"][-1])


def shown_cells(entry):
    """The captions of the cells shown, in cell order; empty ones left out."""
    return [caption for caption, shown in entry["cells"] if shown and caption]


def _bar(bar):
    """The query's bar field: none, the bar at its usual thickness (True),
    or a bar that many pixels high where it stands below."""
    if bar is None or bar is False:
        return ""
    return ",bar" if bar is True else f",bar{bar:.17g}"


def room(width, height, ratio, bar):
    """The window's and the lesson panel's place in the page's room (bar as
    _bar takes it)."""
    return facts(f"room={int(width)}x{int(height)},{ratio:.17g}" + _bar(bar))["room"]


def panel(width, height, ratio, script, bar=True):
    """The lesson panel in the page's room of width × height at ratio, with
    the bar (as _bar takes it) or without, after the script's keys (from
    the start): its key, legend, table, axis numbers and the view's boxes
    and numbers on the plane."""
    return facts(f"panel={int(width)}x{int(height)},{ratio:.17g},{''.join(script.split())}" + _bar(bar))["panel"]


def paper(ratio, script):
    """The lesson panel on the printed sheet after the script's keys (from
    the start): the band under the window at its own size, the graphs'
    numbers on the plane at ratio."""
    return facts(f"paper={ratio:.17g},{''.join(script.split())}")["paper"]
