"""What the page must show and do, checked the same way in every browser
engine. The checks talk to a page through a small interface that Chromium,
WebKitGTK and Firefox can all give:

    page.run(script, *args)  runs a function body in the page (arguments[i]
                             are the args) and gives its JSON result; a
                             promise returned is waited for
    page.goto(url)           loads a URL and waits for its load event
    page.click_key(n)        clicks the n-th key of the page (from 1) as a user would
    page.tab()               presses Tab
    page.accessible_counts(within, queries)
                             for each [role, name], how many elements within
                             the selector's the engine's accessibility tree
                             gives that role and name (None: any name)

A selenium driver is taken as it is (as_page wraps it)."""
import base64
import math
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import core_facts  # noqa: E402
from time_factor import seconds  # noqa: E402

LAYOUT = core_facts.layout()
WINDOW_SIZE = (LAYOUT["width"], LAYOUT["height"])  # the window, CSS pixels
SIDE = LAYOUT["plot"]["box"][2]  # the drawing surface, CSS pixels
BACKGROUND = core_facts.colour("surface")
BLACK = (0, 0, 0)
# Accessible names of the keys in the order Tab reaches them.
KEY_NAMES = core_facts.key_names()
Y2X = core_facts.shown_cells(core_facts.after("y2x"))  # the cells shown for y = 2x²
FULL_SCREEN = "全画面"  # the control beside the window
# The lesson panel's key as the core names it, shown and hidden; and what
# Tab reaches after the window's keys in the room, in the core's order.
PANEL_KEY = core_facts.panel(1280, 800, 1, "")["key"]
PANEL_KEY_NAMES = (PANEL_KEY["shownName"], PANEL_KEY["hiddenName"])
AFTER_KEYS = [{"lessonPanel": PANEL_KEY["shownName"], "fullScreen": FULL_SCREEN}[part]
              for part in PANEL_KEY["roomTabOrder"]]
# The room kept around the window; the bar beside it with its gap.
MARGIN = LAYOUT["room"]["margin"]
BAR = LAYOUT["room"]["bar"] + LAYOUT["room"]["gap"]
WAIT = seconds(60)  # for the page to do something; ended early by the event
# The canvas's label with no graph, after y2xg, then after y-3/1xg as well.
LABEL_EMPTY = core_facts.after("c")["pictureLabel"]
LABEL_BLUE = core_facts.after("y2xg")["pictureLabel"]
LABEL_BOTH = core_facts.after("y2xg y-3/1xg")["pictureLabel"]


class SeleniumPage:
    """The interface above on a selenium WebDriver (Chromium, WebKitGTK)."""

    def __init__(self, driver):
        self.driver = driver

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def goto(self, url):
        self.driver.get(url)

    def click_key(self, n):
        from selenium.webdriver.common.by import By
        self.driver.find_elements(By.CSS_SELECTOR, "button.key")[n - 1].click()

    def tab(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.driver).send_keys(Keys.TAB).perform()

    def accessible_counts(self, within, queries):
        """For each [role, name] (name None: any), how many of the lists,
        items, tables and cells within the selector's element the engine's
        accessibility tree gives that role and name (WebDriver's computed
        role and label). WebKit's label is empty for a cell named by its
        content, which VoiceOver reads itself: there the cell's words
        are its text as the page gives it, what is hidden left out."""
        from selenium.webdriver.common.by import By
        selector = ", ".join(f"{within} {tag}" for tag in ("ul", "li", "table", "th", "td"))
        elements = self.driver.find_elements(By.CSS_SELECTOR, selector)
        words = self.driver.execute_script("""
            const heard = (e) => e.nodeType === Node.TEXT_NODE ? e.textContent
              : e.nodeType !== Node.ELEMENT_NODE || e.getAttribute('aria-hidden') === 'true' ? ''
              : [...e.childNodes].map(heard).join('');
            return [...document.querySelectorAll(arguments[0])].map(heard);""", selector)
        assert len(words) == len(elements), f"{len(words)} texts for {len(elements)} elements"
        from selenium.common.exceptions import WebDriverException
        seen = []
        for element, text in zip(elements, words):
            try:
                role, label = element.aria_role, element.accessible_name
            except WebDriverException:  # WebKit's answer for what is not in its tree (hidden)
                continue
            seen.append((role, label or (text if role in ("cell", "rowheader", "columnheader") else label)))
        return [sum(1 for r, n in seen if r == role and (name is None or n == name)) for role, name in queries]


def as_page(page_or_driver):
    return page_or_driver if hasattr(page_or_driver, "run") else SeleniumPage(page_or_driver)


def lround(x):
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


class Mapping:
    """Surface units to device pixels at a ratio, as the core maps them, and
    the device pixels the grid's lines cover there."""

    def __init__(self, ratio):
        facts = core_facts.mapping(ratio)
        self.ratio = ratio
        self.side = facts["side"]
        self.origin, self.per_unit = facts["origin"], facts["perUnit"]
        self.pens = {int(pen): pixels for pen, pixels in facts["pens"].items()}
        self._rows = facts["gridRows"]

    def device(self, unit):
        return self.origin + unit * self.per_unit

    def grid_lines(self):
        """Device pixel rows (or columns) covered by the grid's lines."""
        return {i for first, count in self._rows for i in range(first, first + count)}


def wait_for(page, script, what, timeout=WAIT):
    """Polls the script until it gives something true; gives that."""
    page = as_page(page)
    deadline = time.monotonic() + timeout
    while True:
        value = page.run(script)
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout} s for {what}; last {value!r}")
        time.sleep(0.1)


def wait_shown(page):
    """The window is built and its picture drawn on the canvas (perhaps before
    the core), over the markup's drawing that its first frame shows."""
    wait_for(page, "return document.querySelectorAll('button.key').length === 15"
                   " && !document.querySelector('.stand-in')", "the window")


def wait_ready(page):
    """The core has taken over. A failure shown instead ends the wait at
    once, with its words: the core will not come then, however long one waits."""
    wait_shown(page)
    state = wait_for(page, """
        const failure = document.getElementById('failure');
        if (failure && !failure.hidden) return ['failed', failure.textContent];
        return !document.getElementById('window').hasAttribute('aria-busy') && ['ready'];""", "the core")
    assert state[0] == "ready", f"the page failed: {state[1]!r}"


def window_state(page):
    return as_page(page).run("""
        const w = document.getElementById('window');
        return [w.getAttribute('aria-busy'), getComputedStyle(w).visibility];""")


CANVAS_PIXELS = """
    const canvas = document.querySelector('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.drawImage(canvas, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000)
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    return [canvas.width, canvas.height, btoa(text)];"""


def canvas_pixels(page):
    """The canvas's backing store: (width, height, bytes of RGBA rows), read
    through a copy made for reading so that the page's own canvas stays as
    the page set it up."""
    width, height, data = as_page(page).run(CANVAS_PIXELS)
    return width, height, base64.b64decode(data)


def surface_ratio(page):
    """Device pixels per layout pixel of the surface as the page shows it:
    the device pixel ratio times the window's scale. The scale is read from
    the window's transform, which holds it exactly: worked out again from
    the window's laid-out width it may land on the other side of a rounding
    edge of the surface's side."""
    return as_page(page).run("""
        const win = document.getElementById('window');
        const scale = /scale\\(([^)]+)\\)/.exec(win.style.transform);
        return devicePixelRatio * (scale ? parseFloat(scale[1]) : win.getBoundingClientRect().width / arguments[0]);""",
        WINDOW_SIZE[0])


def stand_in_ratio(page):
    """The ratio of the picture the page shows before its core: the one it
    carries for its ratio, else the nearest larger one it carries."""
    wanted = surface_ratio(page)
    carried = sorted(float(r) for r in as_page(page).run(
        "return Object.keys(JSON.parse(document.getElementById('first-frame').textContent).pictures)"))
    return next((r for r in carried if r >= wanted - 1e-9), carried[-1])


def pixel(data, width, x, y):
    i = 4 * (y * width + x)
    return tuple(data[i:i + 3])


def grid_differences(mapping, width, height, data, channels):
    """Pixels of a picture (rows of `channels` bytes per pixel, RGB first)
    that are neither the grid's black where its lines fall nor the
    background elsewhere: (x, y, got, want), the first few. Rows are compared
    whole, as bytes: a picture of millions of pixels takes a moment."""
    lines = mapping.grid_lines()
    fill = bytes([255] * (channels - 3))
    across = b"".join(bytes(BLACK if x in lines else BACKGROUND) + fill for x in range(width))
    black = (bytes(BLACK) + fill) * width
    stride = channels * width
    wrong = []
    for y in range(height):
        want_row = black if y in lines else across
        if data[y * stride:(y + 1) * stride] == want_row:
            continue
        for x in range(width):
            got = tuple(data[y * stride + channels * x:y * stride + channels * x + 3])
            want = tuple(want_row[channels * x:channels * x + 3])
            if got != want and len(wrong) < 5:
                wrong.append((x, y, got, want))
            elif got != want:
                return wrong + ["…"]
    return wrong


def check_grid_picture(ratio, width, height, data, channels, where):
    """The picture (the canvas's backing store, or the screen's pixels of the
    surface) is the core's grid at the ratio: its size, and every pixel the
    grid's black or the background."""
    mapping = Mapping(ratio)
    assert (width, height) == (mapping.side, mapping.side), \
        f"{where}: a picture of {width}x{height}, want {mapping.side} at ratio {ratio}"
    wrong = grid_differences(mapping, width, height, data, channels)
    assert not wrong, f"{where}: pixels differ from the grid, e.g. {wrong}"


def check_grid(page, ratio, where):
    """Every pixel of the canvas's picture is the grid's black or the background."""
    width, height, data = canvas_pixels(page)
    check_grid_picture(ratio, width, height, data, 4, where + ", canvas backing store")
    return data


def check_stand_in(page, where):
    """The picture before the core, from those the page carries: the one at
    the surface's ratio as it is; a larger one drawn scaled down onto the
    surface's own device pixels, its grid softened but where the carried
    picture has it; a smaller one as it is, for the browser to scale up."""
    wanted, carried = surface_ratio(page), stand_in_ratio(page)
    if carried <= wanted + 1e-9:
        return check_grid(page, carried, where + f", the carried picture at {carried}")
    width, height, data = canvas_pixels(page)
    shown, big = Mapping(wanted), Mapping(carried)
    assert (width, height) == (shown.side, shown.side), \
        f"{where}: a stand-in of {width}x{height}, want the surface's {shown.side} at ratio {wanted}"
    shrink = shown.side / big.side
    lines = big.grid_lines()

    def covered(x):
        """How the carried picture's lines fall on the stand-in's pixel x:
        none, all or some of the source pixels under it."""
        under = range(math.floor(x / shrink), math.ceil((x + 1) / shrink))
        hits = sum(1 for s in under if s in lines)
        return "none" if hits == 0 else "all" if hits == len(under) else "some"

    rows = [y for y in range(height) if covered(y) == "none"]
    assert rows, f"{where}: no row of the stand-in clear of the grid's lines"
    wrong = []
    for y in rows[::7]:
        for x in range(width):
            got = pixel(data, width, x, y)
            want = {"none": BACKGROUND, "all": BLACK}.get(covered(x))
            # Between the two, a blend of them: the same share of each channel.
            blend = abs(got[0] - got[1]) <= 2 and abs(got[2] - got[0] * 128 / 255) <= 3
            if (want and got != want) or (not want and not blend):
                wrong.append((x, y, got, want or "a blend"))
    assert not wrong, f"{where}: the stand-in scaled from ratio {carried} differs, e.g. {wrong[:5]}"


def press(page, script):
    """Clicks the keys of a script such as "y-3/1xg"."""
    page = as_page(page)
    for number in core_facts.key_numbers(script):
        page.click_key(core_facts.tab_position(number))


def is_blue(p):
    return p[2] >= 128 and p[0] <= 127 and p[1] <= 127


def is_red(p):
    return p[0] >= 128 and p[1] <= 127 and p[2] <= 127


def curve_distance(mapping, a, px, py, reach):
    """Device-pixel distance from (px, py) to y = a·x² drawn on the surface,
    searched within `reach` pixels to either side."""
    best = math.inf
    step = 0.25
    x = px - reach
    while x <= px + reach:
        unit_x = (x - 0.5) / mapping.per_unit - 10
        y = mapping.device(10 - a * unit_x * unit_x)
        best = min(best, math.hypot(x - px, y - py))
        x += step
    return best


def room_panel(page, keyed):
    """The core's lesson panel for the page's room as it is now, after the
    keys of `keyed` from the start."""
    seen = placement(page)
    return core_facts.panel(*seen["room"], seen["ratio"], keyed, bar_asked(seen["bar"]))


def number_cover(page, keyed):
    """(x, y) → whether the graphs' numbers on the plane (their boxes, and
    the lines that join crowded ones to their curves) cover that device
    pixel, as the core places them for the page's room after `keyed`."""
    view = room_panel(page, keyed)["view"]
    numbers = view["planeNumbers"] if view["panel"] else []

    def covered(x, y):
        for n in numbers:
            left, top, width, height = n["box"]
            if left - 1 <= x <= left + width + 1 and top - 1 <= y <= top + height + 1:
                return True
            if n["joined"]:
                (x0, y0), (x1, y1) = n["from"], n["to"]
                length = math.hypot(x1 - x0, y1 - y0) or 1
                t = max(0, min(1, ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / length ** 2))
                if math.hypot(x - x0 - t * (x1 - x0), y - y0 - t * (y1 - y0)) <= n["lineWidth"] / 2 + 1.5:
                    return True
        return False
    return covered


def check_curves(page, ratio, curves, where, keyed):
    """curves: [(a, is_colour)], oldest first, drawn by the keys of `keyed`
    from the start. Each curve's pixels lie within its pen of y = a·x², and
    along the formula its pen has left its colour (except where a later
    curve crosses it); the graphs' numbers, in their curves' colours, are
    left out where the core puts them."""
    mapping = Mapping(ratio)
    covered = number_cover(page, keyed)
    width, height, data = canvas_pixels(page)
    pen = core_facts.facts()["curvePen"] * ratio
    reach = pen / 2 + 1.5
    for index, (a, is_colour) in enumerate(curves):
        far = []
        coloured = 0
        for y in range(height):
            for x in range(width):
                if is_colour(pixel(data, width, x, y)):
                    coloured += 1
                    if curve_distance(mapping, a, x + 0.5, y + 0.5, reach) > reach and not covered(x + 0.5, y + 0.5):
                        far.append((x, y))
        assert coloured > 100 * ratio, f"{where}: hardly any pixel of y = {a}x² ({coloured})"
        assert not far, f"{where}: {len(far)} pixels of y = {a}x² lie far from it, e.g. {far[:5]}"
        missing = []
        later = [b for b, _ in curves[index + 1:]]
        for step in range(-1000, 1001):
            unit_x = step / 100
            unit_y = 10 - a * unit_x * unit_x
            if not 0 <= unit_y <= 20:
                continue
            x, y = mapping.device(unit_x + 10), mapping.device(unit_y)
            if any(curve_distance(mapping, b, x, y, 2 * pen + 4) <= pen + 2 for b in later) or covered(x, y):
                continue
            if not is_colour(pixel(data, width, min(width - 1, int(x)), min(height - 1, int(y)))):
                missing.append((round(unit_x, 2), round(unit_y, 2)))
        assert not missing, f"{where}: y = {a}x² not drawn at {len(missing)} points, e.g. {missing[:5]}"


def texts(page):
    return as_page(page).run("""
        return {
          // The words said last; the same words again end in a no-break space.
          spoken: document.querySelector('[aria-live]').textContent.trimEnd(),
          formula: document.getElementById('formula').textContent,
          label: document.querySelector('canvas').getAttribute('aria-label'),
          cells: [...document.querySelectorAll('#window > .label[aria-hidden]')]
            .filter((e) => !e.hidden && e.offsetParent && e.getBoundingClientRect().top < arguments[0] && e.textContent)
            .map((e) => e.textContent),
        };""", WINDOW_SIZE[1])


def check_lesson(page, ratio, where):
    """Two graphs keyed on the buttons, blue then red, then 「消す」 back to the
    bare grid."""
    press(page, "y2xg")
    t, want = texts(page), core_facts.after("y2xg")
    assert t["spoken"] == want["announcement"], f"{where}: live region says {t['spoken']!r}"
    assert t["formula"] == want["formulaPanel"], f"{where}: the formula panel holds {t['formula']!r}"
    assert t["label"] == LABEL_BLUE, f"{where}: canvas label {t['label']!r}"
    press(page, "y-3/1xg")
    t, want = texts(page), core_facts.after("y2xg y-3/1xg")
    assert t["spoken"] == want["announcement"], f"{where}: live region says {t['spoken']!r}"
    assert t["label"] == LABEL_BOTH, f"{where}: canvas label {t['label']!r}"
    check_curves(page, ratio, [(2, is_blue), (-1 / 3, is_red)], where, "y2xg y-3/1xg")

    press(page, "c")
    t, want = texts(page), core_facts.after("y2xg y-3/1xg c")
    assert t["spoken"] == want["announcement"] and t["label"] == LABEL_EMPTY, f"{where}: after 消す {t}"
    # Never an empty panel: a screen reader reading the page through would
    # pass over it, and not find the formula there later.
    assert t["formula"] and t["formula"] == want["formulaPanel"], \
        f"{where}: after 消す the formula panel holds {t['formula']!r}"
    shown = as_page(page).run(
        "return [...document.querySelectorAll('#window > .label')].filter((e) => !e.hidden).length")
    assert shown == 1, f"{where}: after 消す {shown} labels shown, want the panel alone"
    check_grid(page, ratio, where + ", after 消す")


def focused_name(page):
    """The focused element as the focus order names it: "canvas" for the
    surface, a key's accessible name, a control's text, or the tag name of
    anything else."""
    return as_page(page).run("""
        const e = document.activeElement;
        if (!e || e === document.body) return 'body';
        return e.tagName === 'CANVAS' ? 'canvas'
          : (e.getAttribute('aria-label') || e.textContent || e.tagName.toLowerCase());""")


def check_focus_order(page, where):
    """Tab from nowhere: the surface, then the keys in the desktop's order."""
    page = as_page(page)
    page.run("document.activeElement && document.activeElement.blur()")
    order = []
    for _ in range(1 + len(KEY_NAMES)):
        page.tab()
        order.append(focused_name(page))
    assert order == ["canvas"] + KEY_NAMES, f"{where}: focus order {order}"



PLACE = """
    const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
    const bar = document.getElementById('board-bar');
    const canvas = document.querySelector('canvas');
    const panel = document.getElementById('lesson-panel');
    return {window: box(document.getElementById('window')), bar: bar.hidden ? null : box(bar),
            panel: panel.hidden ? null : box(panel),
            room: [document.documentElement.clientWidth, document.documentElement.clientHeight],
            ratio: devicePixelRatio, canvas: box(canvas), backing: canvas.width};"""


def placement(page):
    return as_page(page).run(PLACE)


def bar_asked(bar):
    """The bar as the page asks the core to place it: none, or a bar as high
    as it stands where it is below the window (a long note makes it higher
    than usual; the core keeps its usual thickness as the least)."""
    if not bar:
        return None
    return bar[3] if bar[2] > bar[3] else True


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def fill_problems(seen):
    """What is wrong with the window's place in its room: it stands at the
    core's scale and corner, with the lesson panel beside it at the panel's
    (the window and the panel fill the room less the margin and the bar, on
    the side that leaves the window larger: the core's tests hold that);
    and, seen here, it keeps its shape, the window, the panel and the bar
    stand within the margin and clear of each other, and its surface covers
    whole device pixels, one for each pixel of the picture."""
    width, height = seen["room"]
    left, top, shown_width, shown_height = seen["window"]
    want = core_facts.room(width, height, seen["ratio"], bar_asked(seen["bar"]))
    margin = MARGIN
    problems = []
    # Trimmed to whole device pixels of the surface: less than 2 CSS pixels.
    if not want["scale"] * WINDOW_SIZE[0] - 2 <= shown_width <= want["scale"] * WINDOW_SIZE[0] + 0.01:
        problems.append(f"the window {seen['window']} does not fill its room {seen['room']} "
                        f"(want {want['scale'] * WINDOW_SIZE[0]:.1f} wide)")
    if abs(left - want["left"]) > 1 or abs(top - want["top"]) > 1:
        problems.append(f"the window {seen['window']} not at the core's corner ({want['left']:.1f}, {want['top']:.1f})")
    if abs(shown_width / shown_height - WINDOW_SIZE[0] / WINDOW_SIZE[1]) >= 0.005:
        problems.append(f"aspect lost: {seen['window']}")
    panel = None
    if seen["panel"]:
        # The panel's own part: its box at its scale and corner.
        p_left, p_top, p_width, p_height = want["panel"]
        scale = want["panelScale"]
        panel = [want["panelLeft"] + p_left * scale, want["panelTop"] + p_top * scale, p_width * scale, p_height * scale]
        if any(abs(a - b) > 1 for a, b in zip(seen["panel"], panel)):
            problems.append(f"the lesson panel at {seen['panel']}, the core's at {panel}")
    elif want["panelScale"] > 0:
        problems.append("no lesson panel beside the window")
    for name, box in (("window", seen["window"]), ("lesson panel", panel), ("bar", seen["bar"])):
        if box and (box[0] < margin - 1 or box[1] < margin - 1 or box[0] + box[2] > width - margin + 1
                    or box[1] + box[3] > height - margin + 1):
            problems.append(f"the {name} {box} not within the margin of its room {seen['room']}")
    if seen["bar"] and overlap(seen["bar"], seen["window"]):
        problems.append(f"the bar {seen['bar']} covers the window {seen['window']}")
    if seen["bar"] and panel and overlap(seen["bar"], panel):
        problems.append(f"the bar {seen['bar']} covers the lesson panel {panel}")
    if panel and overlap(panel, seen["window"]):
        problems.append(f"the lesson panel {panel} covers the window {seen['window']}")
    ratio = seen["ratio"]
    c_left, c_top, c_width, _ = seen["canvas"]
    if any(abs(v * ratio - round(v * ratio)) > 0.02 for v in (c_left, c_top)) \
            or abs(c_width * ratio - seen["backing"]) > 0.02:
        problems.append(f"the surface {seen['canvas']} at ratio {ratio} is not on whole device pixels, "
                        f"or not one for each of its {seen['backing']}")
    return problems
