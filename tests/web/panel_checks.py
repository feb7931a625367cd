"""The lesson panel beside the window in the page's room, checked the same
way in every engine: after y = 2x², ½x², 3x², −x² keyed, the legend and the
table of values as the page gives them to screen readers (a list and a
table with its header cells) equal the core's, and the engine's own
accessibility tree holds each header and value cell with the core's words;
the panel's key hides them with the numbers on the plane and on the axes,
moving nothing, and the plane then equals the same lesson drawn with the
panel hidden from the start; shown again all comes back; 「消す」 empties the
legend and the table."""
import collections

from page_checks import SIDE, as_page, canvas_pixels, placement, press, room_panel

LESSON = ["y2xg", "y2/1xg", "y3xg", "y-1xg"]  # 2/1 keys 2分の1: ½
KEYED = " ".join(LESSON)

# The panel as the page gives it to screen readers: each legend item's
# words, and each table cell's role (from the table's markup) and words
# (its label where it has one), row by row; what is hidden from them left
# out.
READING = """
    const panel = document.getElementById('lesson-panel');
    const heard = (e) => e.nodeType === Node.TEXT_NODE ? e.textContent
      : e.nodeType !== Node.ELEMENT_NODE || e.hidden || e.getAttribute('aria-hidden') === 'true' ? ''
      : e.getAttribute('aria-label') || [...e.childNodes].map(heard).join('');
    const shown = (e) => e.getClientRects().length > 0;
    const roleOf = (c) => c.tagName === 'TD' ? 'cell' : c.scope === 'row' ? 'rowheader' : 'columnheader';
    if (!shown(panel)) return {lists: [], legend: [], tables: [], table: []};
    const lists = [...panel.querySelectorAll('ul')].filter(shown);
    const tables = [...panel.querySelectorAll('table')].filter(shown);
    return {
      lists: lists.map((l) => l.getAttribute('aria-label')),
      legend: lists.flatMap((l) => [...l.querySelectorAll('li')].map(heard)),
      tables: tables.map((t) => t.getAttribute('aria-label')),
      table: tables.flatMap((t) => [...t.rows].map((r) => [...r.cells].map((c) => [roleOf(c), heard(c)]))),
    };"""

# The numbers on the axes: each one's text and box in the plot's layout
# pixels (as shown, over the window's scale in the room).
AXIS_NUMBERS = """
    const plot = document.querySelector('.plot').getBoundingClientRect();
    const scale = plot.width / arguments[0];
    return [...document.querySelectorAll('.axis-number')].map((e) => {
      const r = e.getBoundingClientRect();
      return [e.textContent, [(r.left - plot.left) / scale, (r.top - plot.top) / scale, r.width / scale, r.height / scale]];
    });"""

PANEL_KEY = """
    const key = document.getElementById('lesson-panel-key');
    return [key.textContent, key.getAttribute('aria-label')];"""


def expected(answer):
    """The core's legend and table for what its panel shows, in the page's
    reading: a row per graph or a column per graph, as the core lays it."""
    p = answer["view"]["panel"]
    legend = [e["spoken"] for e in answer["legend"] if e["number"] in p["legendShown"]["numbers"]]
    rows = [r for r in answer["table"]["rows"] if r["number"] in p["tableShown"]["numbers"]]
    xs = answer["table"]["xs"]
    corner = ["columnheader", answer["table"]["corner"]]
    if p["graphsAsRows"]:
        table = [[corner] + [["columnheader", x["spoken"]] for x in xs]]
        table += [[["rowheader", r["spoken"]]] + [["cell", y["spoken"]] for y in r["ys"]] for r in rows]
    else:
        table = [[corner] + [["columnheader", r["spoken"]] for r in rows]]
        table += [[["rowheader", x["spoken"]]] + [["cell", r["ys"][i]["spoken"]] for r in rows]
                  for i, x in enumerate(xs)]
    return {"lists": [answer["names"]["legend"]], "legend": legend, "tables": [answer["names"]["table"]],
            "table": table}


def tree_queries(reading):
    """What the engine's accessibility tree must hold for that reading, and
    how many of each: the list (with items) and the table by their names,
    the legend's items, and every header and value cell by its role and
    words."""
    # An empty list is in some engines' trees (Chromium's), not in others'
    # (WebKit's): asked for only with items in it.
    wanted = collections.Counter(("list", name) for name in reading["lists"] if reading["legend"])
    wanted.update(("table", name) for name in reading["tables"])
    wanted.update(("listitem", None) for _ in reading["legend"])
    wanted.update((role, name) for row in reading["table"] for role, name in row)
    return wanted


def check_tree(page, reading, where):
    wanted = tree_queries(reading)
    queries = sorted(wanted, key=repr)
    counts = page.accessible_counts("#lesson-panel", [list(q) for q in queries])
    found = dict(zip(queries, counts))
    wrong = {q: (found[q], wanted[q]) for q in queries if found[q] != wanted[q]}
    assert not wrong, f"{where}: the accessibility tree holds (found, wanted) {wrong}"


def hidden_tree(page, reading, where):
    """Nothing of the panel but its key in the accessibility tree."""
    queries = sorted(tree_queries(reading), key=repr)
    counts = page.accessible_counts("#lesson-panel", [list(q) for q in queries])
    left = {q: n for q, n in zip(queries, counts) if n}
    assert not left, f"{where}: hidden, the accessibility tree still holds {left}"


def check_panel_in_room(open_page, url, wait_started, size, ratio):
    where = f"the lesson panel in a {size[0]} × {size[1]} room at ratio {ratio}"
    with open_page(ratio, size) as page:
        page = as_page(page)
        page.goto(url)
        wait_started(page, where)
        for script in LESSON:
            press(page, script)
        answer = room_panel(page, KEYED)
        assert len(answer["legend"]) == len(LESSON), f"{where}: the core's legend {answer['legend']}"
        want = expected(answer)
        assert page.run(READING) == want, f"{where}: the panel reads {page.run(READING)}, the core says {want}"
        check_tree(page, want, where)
        key = answer["key"]
        assert page.run(PANEL_KEY) == [key["shownCaption"], key["shownName"]], f"{where}: key {page.run(PANEL_KEY)}"
        numbered = canvas_pixels(page)
        placed = placement(page)
        axis = page.run(AXIS_NUMBERS, SIDE)
        misplaced = [(text, box, n["text"], n["box"]) for (text, box), n in zip(axis, answer["axisNumbers"])
                     if text != n["text"] or any(abs(a - b) > 0.5 for a, b in zip(box, n["box"]))]
        assert len(axis) == len(answer["axisNumbers"]) and not misplaced, \
            f"{where}: the numbers on the axes (seen, the core's): {misplaced or axis}"

        # Hidden: nothing of it heard or seen, nothing moved.
        page.run("document.getElementById('lesson-panel-key').click()")
        empty = {"lists": [], "legend": [], "tables": [], "table": []}
        assert page.run(READING) == empty, f"{where}: hidden, the panel reads {page.run(READING)}"
        hidden_tree(page, want, where)
        assert page.run(PANEL_KEY) == [key["hiddenCaption"], key["hiddenName"]], f"{where}: key {page.run(PANEL_KEY)}"
        assert page.run("return document.querySelectorAll('.axis-number').length") == 0, \
            f"{where}: hidden, the axis numbers stay"
        assert placement(page) == placed, f"{where}: hiding moved {placement(page)}, was {placed}"
        hidden = canvas_pixels(page)
        assert hidden != numbered, f"{where}: hiding left the graphs' numbers on the plane"
        # The same lesson keyed afresh with the panel hidden from the start.
        page.goto(url)
        wait_started(page, where + ", again")
        page.run("document.getElementById('lesson-panel-key').click()")
        for script in LESSON:
            press(page, script)
        assert canvas_pixels(page) == hidden, f"{where}: hidden, the plane differs from the lesson drawn hidden"

        # Shown again: all back.
        page.run("document.getElementById('lesson-panel-key').click()")
        assert page.run(READING) == want, f"{where}: shown again, the panel reads {page.run(READING)}"
        assert canvas_pixels(page) == numbered, f"{where}: shown again, the numbers on the plane differ"

        # 「消す」 empties the legend and the table.
        press(page, "c")
        after = room_panel(page, KEYED + " c")
        assert after["legend"] == [], f"{where}: the core's legend after 消す {after['legend']}"
        assert page.run(READING) == expected(after), f"{where}: after 消す the panel reads {page.run(READING)}"
        check_tree(page, expected(after), where + ", after 消す")
