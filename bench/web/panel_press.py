"""A press of 「グラフ」 in the page's room with the lesson panel shown against
the same press with it hidden, in one page, the panel's key pressed between
the two, in turn (shown first, then hidden first: ABBA): the fourth graph
of y = 2x², ½x², 3x², −x² pressed with the other three drawn, each time from
「消す」, timed from the press in a frame's callback to after that frame's
rendering update (measure.IN_A_FRAME). Shown, the press paints the new
curve onto the picture kept under the graphs' numbers, copies it and paints
the numbers over it, and builds the panel's legend and table again; hidden,
it paints the new curve only, as the page did before the panel existed."""
import statistics

import core_facts
from panel_checks import LESSON  # the lesson the page's tests key, in the core's script letters

TARGET = 1.2

# The keys of a script clicked in the page, in one go: the page handles a
# click at once once its core is there.
CLICK_KEYS = """
    const buttons = document.querySelectorAll('button.key');
    for (const at of arguments[0])
      buttons[at].click();
"""

PANEL_STATE = """
    const key = document.getElementById('lesson-panel-key');
    return [!document.getElementById('lesson-panel').hidden, key.getAttribute('aria-label')];
"""


def positions(script):
    """The buttons' places in the page (Tab order) for a script's keys."""
    return [core_facts.tab_position(n) - 1 for n in core_facts.key_numbers(script)]


def room_of(driver):
    return driver.execute_script(
        "return [document.documentElement.clientWidth, document.documentElement.clientHeight, devicePixelRatio,"
        " !document.getElementById('board-bar').hidden]")


def key_names(driver):
    """The panel key's accessible name when the panel is shown and when hidden, as the core words them."""
    width, height, ratio, bar = room_of(driver)
    key = core_facts.panel(width, height, ratio, "", bar)["key"]
    return {True: key["shownName"], False: key["hiddenName"]}


def set_shown(driver, names, shown):
    """The panel shown or hidden by its key; fails where the page does not say so."""
    standing, name = driver.execute_script(PANEL_STATE)
    if not standing:
        raise RuntimeError("the lesson panel does not stand beside the window in this room")
    if name != names[shown]:
        driver.execute_script("document.getElementById('lesson-panel-key').click()")
        name = driver.execute_script(PANEL_STATE)[1]
    if name != names[shown]:
        raise RuntimeError(f"the panel key reads {name!r}, wanted {names[shown]!r}")


def timed_press(driver, names, shown, keyed, graph, in_a_frame):
    set_shown(driver, names, shown)
    driver.execute_script(CLICK_KEYS, keyed)
    return driver.execute_async_script(in_a_frame, graph)


def measure(driver, url, presses, open_page, in_a_frame):
    """{True: ms shown, False: ms hidden} over the presses, each state
    timed as often; one press of each first, not counted."""
    open_page(driver, url)
    names = key_names(driver)
    script = "c" + "".join(LESSON)
    keys = positions(script)
    keyed, graph_at = keys[:-1], keys[-1]
    graph = driver.execute_script("return document.querySelectorAll('button.key')[arguments[0]]", graph_at)
    times = {True: [], False: []}
    for run in range(presses + 1):
        for shown in (True, False) if run % 2 == 0 else (False, True):
            ms = timed_press(driver, names, shown, keyed, graph, in_a_frame)
            if run > 0:
                times[shown].append(ms)
    set_shown(driver, names, True)
    return times


def report(times, scale, size, smoke):
    """Prints the medians and their ratio; returns whether the target was missed."""
    shown, hidden = (statistics.median(times[s]) for s in (True, False))
    quartiles = {s: statistics.quantiles(times[s], n=4) if len(times[s]) > 1 else [times[s][0]] * 3
                 for s in (True, False)}
    ratio = shown / hidden
    missed = not smoke and ratio > TARGET
    goal = "(smoke)" if smoke else f"≤ {TARGET} {'MISSED' if missed else 'met'}"
    print(f"\n== 「グラフ」 with the lesson panel, device pixel ratio {scale}, room {size[0]}x{size[1]}, "
          f"{len(times[True])} presses each, alternating; medians [quartiles]")
    for label, s, median in (("panel shown", True, shown), ("panel hidden", False, hidden)):
        q = quartiles[s]
        print(f"  {label:13} {median:7.2f} ms  [{q[0]:.2f} – {q[2]:.2f}]")
    print(f"  ratio shown / hidden {ratio:.2f}  {goal}")
    return missed
