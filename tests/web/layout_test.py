#!/usr/bin/python3
"""The page's window wherever a pupil meets it, in a real browser (Debian's
chromium, headless), served on 127.0.0.1: on phones and small tablets in
both orientations (mobile emulation with touch and the page's viewport
meta), whole and tappable key by key with its surface at the device's
pixels; its captions and formula cells unclipped at the default font sizes
and at a 24-px minimum font size, the window keeping its box; the surface
drawn again at the right ratio when the device pixel ratio changes and
comes back; printed whole on one A4 page, upright or across, in its colours
without background graphics; and a drag or a select-all across it copying
nothing misleading.

    layout_test.py SITE_DIR [CHECK_NAME...]
"""
import base64
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The desktop tests' reader of pictures, for the printed pages.
sys.path.insert(1, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from check_runner import run_checks  # noqa: E402
import core_facts  # noqa: E402
from driver import Image  # noqa: E402
from chromium import chromium, served  # noqa: E402
from page_checks import (BAR, MARGIN, SIDE, WINDOW_SIZE, check_curves, fill_problems, is_blue, is_red,  # noqa: E402
                         placement, press, texts, wait_ready)

WIDTH, HEIGHT = WINDOW_SIZE  # the window, CSS pixels
WINDOW_GREEN, PANEL_ORANGE, GRID_YELLOW = (core_facts.colour(c) for c in ("window", "panel", "surface"))
PANEL_BOX = tuple(core_facts.layout()["panel"]["box"])  # in the window, CSS pixels

# Phones and small tablets, upright and across: CSS width, height, device
# pixel ratio.
SCREENS = [(360, 640, 3), (412, 915, 2.625), (600, 960, 2)]
SCREENS += [(height, width, ratio) for width, height, ratio in SCREENS]

# Taps that show each key's press in what is spoken: every digit after
# 「ｙ=」 (１ alone says nothing: y = x²), then a formula with the rest but
# 「グラフ」, which shows in the surface's label.
KEY_TAPS = [(taps, core_facts.after(taps)["announcement"]) for taps in [f"cy{d}" for d in range(2, 10)] + ["cy-3/1x"]]

# What a copy of the window may hold: nothing, or the formula plainly.
PLAIN_COPIES = {"", "y = -(1/3)x²"}


def console_problems(driver):
    return [entry for entry in driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]


def box_of(driver, selector):
    return driver.execute_script("""
        const r = document.querySelector(arguments[0]).getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];""", selector)


def emulate(driver, width, height, ratio, mobile):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})


def canvas_against_shown(driver):
    """(backing store width, shown CSS width × devicePixelRatio)."""
    return driver.execute_script("""
        const c = document.querySelector('canvas');
        return [c.width, c.getBoundingClientRect().width * devicePixelRatio];""")


def tap(driver, x, y):
    for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap_keys(driver, script):
    centres = driver.execute_script("""
        return [...document.querySelectorAll('button.key')].map((b) => {
          const r = b.getBoundingClientRect();
          return [r.left + r.width / 2, r.top + r.height / 2];
        });""")
    for number in core_facts.key_numbers(script):
        tap(driver, *centres[core_facts.tab_position(number) - 1])


WHOLE = """
    const v = visualViewport;
    const inside = (r) => r.left >= v.offsetLeft - 0.5 && r.top >= v.offsetTop - 0.5
      && r.right <= v.offsetLeft + v.width + 0.5 && r.bottom <= v.offsetTop + v.height + 0.5;
    const w = document.getElementById('window').getBoundingClientRect();
    return {
      window: [w.left, w.top, w.width, w.height],
      view: [v.offsetLeft, v.offsetTop, v.width, v.height, v.scale],
      windowInside: inside(w),
      keysOutside: [...document.querySelectorAll('button.key')]
        .filter((b) => !inside(b.getBoundingClientRect())).map((b) => b.textContent),
    };"""


def whole_problems(seen, place):
    """What is wrong with the window's place in the visual viewport, and in
    its room (fill_problems)."""
    shown_width, shown_height = seen["window"][2:4]
    problems = fill_problems(place)
    if not seen["windowInside"]:
        problems.append(f"the window {seen['window']} is cut by the visual viewport {seen['view']}")
    if seen["keysOutside"]:
        problems.append(f"keys out of sight: {seen['keysOutside']}")
    if abs(shown_width / shown_height - WIDTH / HEIGHT) >= 0.01:
        problems.append(f"aspect lost: {seen['window']}")
    return problems


def check_whole(driver, where):
    """The window whole in the visual viewport and filling it, every
    key inside it, the surface at the device pixels it covers (given a
    moment to follow a change of the screen)."""
    deadline = time.monotonic() + 3
    while True:
        problems = whole_problems(driver.execute_script(WHOLE), placement(driver))
        if not problems or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    assert not problems, f"{where}: " + "; ".join(problems)
    backing, wanted = settled_canvas(driver)
    assert abs(backing - wanted) <= 1, f"{where}: canvas backing store {backing} for {wanted:.1f} device pixels shown"


def check_screen(driver, url, width, height, ratio):
    """The page opened on the screen, whole, each key pressed by a tap; then
    the screen turned, without a reload."""
    where = f"{width}x{height} at {ratio}"
    emulate(driver, width, height, ratio, mobile=True)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    driver.get(url)
    wait_ready(driver)
    check_whole(driver, where)

    bare = texts(driver)["label"]
    for taps, spoken in KEY_TAPS:
        tap_keys(driver, taps)
        heard = texts(driver)["spoken"]
        assert heard == spoken, f"{where}: tapped {taps!r}, heard {heard!r}, want {spoken!r}"
    tap_keys(driver, "g")
    assert texts(driver)["label"] != bare, f"{where}: a tap on 「グラフ」 drew nothing"
    tap_keys(driver, "c")
    assert texts(driver)["label"] == bare, f"{where}: a tap on 「消す」 left {texts(driver)['label']!r}"

    emulate(driver, height, width, ratio, mobile=True)
    check_whole(driver, f"{where}, turned")
    assert not console_problems(driver), f"{where}: console says {console_problems(driver)}"


def check_screens(site):
    with served(site) as url, chromium() as driver:
        for width, height, ratio in SCREENS:
            check_screen(driver, url, width, height, ratio)


# Each caption's and cell's text laid out against its box: those whose text
# is wider or taller than the box.
OVERFLOWING = """
    return [...document.querySelectorAll('.axis, #window > .label[aria-hidden], button.key')]
      .filter((e) => !e.hidden && (e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight))
      .map((e) => `${e.id} ${JSON.stringify(e.textContent)}: ${e.scrollWidth}x${e.scrollHeight}`
        + ` in ${e.clientWidth}x${e.clientHeight}`);"""
# Lets every caption's and cell's text show past its box.
UNCLIPPED = """
    for (const e of document.querySelectorAll('.axis, #window > .label[aria-hidden], button.key'))
      e.style.overflow = 'visible';"""


def check_captions(site):
    """Every caption and cell of a formula that shows them all: its text
    within its box, and no ink cut off (the window's picture the same with
    the boxes' clipping lifted), at the default font sizes and at a 24-px
    minimum; the window the same box at both."""
    boxes = {}
    for minimum in (None, 24):
        where = f"minimum font size {minimum or 'none'}"
        prefs = {"webkit.webprefs.minimum_font_size": minimum} if minimum else None
        with served(site) as url, chromium(browser_prefs=prefs) as driver:
            # A room the window fills at 1:1 (with the lesson panel at its
            # right, the margin and the bar), where a picture tells cut ink
            # from the edges a fractional scale smooths.
            block = core_facts.facts()["lessonBlocks"]["right"]
            emulate(driver, block[0] + 2 * MARGIN + BAR, block[1] + 2 * MARGIN, 1, mobile=False)
            driver.get(url)
            wait_ready(driver)
            press(driver, "y-3/1x")
            # The page fits its captions once their fonts are loaded, at the
            # first frame after the start and after each change: measured
            # once those have happened, not at a moment that may precede them.
            driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));""")
            boxes[minimum] = box_of(driver, "#window")
            overflowing = driver.execute_script(OVERFLOWING)
            assert not overflowing, f"{where}: text larger than its box: {overflowing}"
            window = driver.find_element(By.ID, "window")
            clipped = window.screenshot_as_png
            assert window.screenshot_as_png == clipped, f"{where}: two pictures of an unchanged window differ"
            driver.execute_script(UNCLIPPED)
            assert window.screenshot_as_png == clipped, \
                f"{where}: the window looks different with its texts let out of their boxes: some are cut"
            assert not console_problems(driver), f"{where}: console says {console_problems(driver)}"
    assert boxes[24] == boxes[None] and boxes[None][2:] == [WIDTH, HEIGHT], f"the window's box: {boxes}"


def settled_canvas(driver, seconds=3):
    """Waits for the canvas to match the device pixels it covers; gives
    (backing, wanted) as last seen."""
    deadline = time.monotonic() + seconds
    while True:
        backing, wanted = canvas_against_shown(driver)
        if abs(backing - wanted) <= 1 or time.monotonic() > deadline:
            return backing, wanted
        time.sleep(0.05)


def check_ratio_changes(site):
    """The device pixel ratio goes to 2 and back to 1 (a zoom and its undo,
    or another screen) with the viewport unchanged, for the window at 1:1
    and scaled down: each time the surface is drawn again at the new ratio,
    its curve included."""
    for size in ((1000, 800), (500, 400)):
        with served(site) as url, chromium(size=size) as driver:
            driver.get(url)
            wait_ready(driver)
            press(driver, "y2xg")
            for ratio in (2, 1, 1.25, 1):
                where = f"{size[0]}x{size[1]}, ratio {ratio}"
                emulate(driver, size[0], size[1], ratio, mobile=False)
                backing, wanted = settled_canvas(driver)
                assert abs(backing - wanted) <= 1, \
                    f"{where}: canvas backing store {backing}, want {wanted:.1f} for the pixels it covers"
            check_curves(driver, backing / SIDE, [(2, is_blue)], f"{size[0]}x{size[1]}, back to ratio 1",
                         "y2xg")
            assert not console_problems(driver), f"{size}: console says {console_problems(driver)}"


def near(p, colour, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def bounds(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


PRINT_DPI = 50  # the printed pages read as pictures at this resolution
POINTS = 72 / PRINT_DPI  # PDF points to a picture's pixel
PRINTED_LESSON = ("y2xg", "y-3/1xg")  # both colours
# Paper, inches across and down upright: A4 upright and across, and A5
# across, whose height holds the window alone but not with the band under it.
A4, A5 = (8.27, 11.69), (5.83, 8.27)
SHEETS = [("A4 upright", A4, False), ("A4 across", A4, True), ("A5 across", A5, True)]


def check_printed_page(path, where):
    """The window whole on the page in its colours; gives the picture and
    where the window lies on it: (left, top, bottom) in the picture's pixels,
    its pixels per CSS pixel, and the surface's box as printed (left, top,
    right, bottom)."""
    image = Image.from_file(path)
    width, height, rgb = image.width, image.height, image.data
    found = {"green": [], "orange": [], "yellow": [], "black": 0, "blue": 0, "red": 0}
    for y in range(height):
        row = rgb[3 * width * y:3 * width * (y + 1)]
        for x in range(width):
            p = tuple(row[3 * x:3 * x + 3])
            if near(p, WINDOW_GREEN):
                found["green"].append((x, y))
            elif near(p, PANEL_ORANGE):
                found["orange"].append((x, y))
            elif near(p, GRID_YELLOW):
                found["yellow"].append((x, y))
            elif max(p) < 60:
                found["black"] += 1
            elif is_blue(p):
                found["blue"] += 1
            elif is_red(p):
                found["red"] += 1
    counts = {name: len(v) if isinstance(v, list) else v for name, v in found.items()}
    assert all(counts[name] > 200 for name in counts), f"{where}: colours missing from the page: {counts}"
    left, top, right, bottom = bounds(found["green"])
    assert left > 0 and top > 0 and right < width - 1 and bottom < height - 1, \
        f"{where}: the window ({left}, {top})–({right}, {bottom}) runs off the {width}x{height} page"
    shown_width, shown_height = right - left + 1, bottom - top + 1
    assert abs(shown_width / shown_height - WIDTH / HEIGHT) < 0.02, \
        f"{where}: the window is cut: {shown_width}x{shown_height} on the page"
    scale = shown_width / WIDTH
    panel = bounds(found["orange"])
    want = (left + PANEL_BOX[0] * scale, top + PANEL_BOX[1] * scale,
            left + (PANEL_BOX[0] + PANEL_BOX[2]) * scale, top + (PANEL_BOX[1] + PANEL_BOX[3]) * scale)
    assert all(abs(a - b) <= 3 for a, b in zip(panel, want)), \
        f"{where}: the panel at {panel} on the page, want {tuple(round(v) for v in want)}"
    return image, (left, top, bottom + 1, scale, bounds(found["yellow"]))


def printed_words(pdf):
    """The PDF's words with their boxes in points: (text, x0, y0, x1, y1)."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True, text=True).stdout
    return [(html.unescape(text), *map(float, box)) for *box, text in re.findall(
        r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', out)]


def centre(word):
    return (word[1] + word[3]) / 2, (word[2] + word[4]) / 2


def check_printed_band(pdf, image, window, paper, where):
    """The lesson panel's band under the window on the printed sheet: the
    legend's lines, each as the core lays out its runs, in the graphs'
    colours; the table's every cell; the graphs' numbers on the plane where
    the core put them at the paper's ratio; the panel's key nowhere."""
    left, top, bottom, scale, surface = window
    view = paper["view"]
    p = view["panel"]

    def on_sheet(box):
        """A box in the window's CSS pixels, in points on the sheet."""
        x, y, w, h = box
        return ((left + x * scale) * POINTS, (top + y * scale) * POINTS,
                (left + (x + w) * scale) * POINTS, (top + (y + h) * scale) * POINTS)

    def inside(point, box, slack=2):
        return box[0] - slack <= point[0] <= box[2] + slack and box[1] - slack <= point[1] <= box[3] + slack

    words = printed_words(pdf)
    texts = "".join(w[0] for w in words)
    for caption in (paper["key"]["shownCaption"], paper["key"]["hiddenCaption"]):
        assert caption not in texts, f"{where}: the panel's key {caption!r} is on the sheet"
    band = [w for w in words if centre(w)[1] > bottom * POINTS]
    legend_box, table_box = on_sheet(p["legend"]), on_sheet(p["table"])
    legend = [w for w in band if inside(centre(w), legend_box)]
    table = [w for w in band if inside(centre(w), table_box)]
    assert len(legend) + len(table) == len(band), \
        f"{where}: words under the window outside the legend and the table: {set(band) - set(legend) - set(table)}"

    # Each line of the legend: its runs left to right (a fraction's
    # numerator before its denominator), spaces aside.
    assert len(p["legendLines"]) == len(paper["legend"]) > 0, f"{where}: the core gave {p['legendLines']}"
    left_over = list(legend)
    for line in p["legendLines"]:
        runs = sorted(line["runs"], key=lambda run: (run["box"][0], run["box"][1]))
        spans = [on_sheet(run["box"]) for run in runs]
        extent = (legend_box[0], min(s[1] for s in spans), legend_box[2], max(s[3] for s in spans))
        on_line = sorted((w for w in left_over if inside(centre(w), extent, slack=0)), key=lambda w: (w[1], w[2]))
        left_over = [w for w in left_over if w not in on_line]
        want = "".join(run["text"] for run in runs).replace(" ", "")
        seen = "".join(w[0] for w in on_line)
        assert seen == want, f"{where}: a legend line reads {seen!r} on the sheet, want {want!r}"
    assert not left_over, f"{where}: legend words on no line: {left_over}"
    # The legend in each graph's colour under the window.
    for entry in paper["legend"]:
        rgb = ((entry["colour"] >> 16) & 255, (entry["colour"] >> 8) & 255, entry["colour"] & 255)
        x0, y0, x1, y1 = (round(v / POINTS) for v in legend_box)
        inked = sum(1 for y in range(max(y0, bottom), y1) for x in range(x0, x1)
                    if near(image.pixel(x, y), rgb, tolerance=80))
        assert inked >= 5, f"{where}: {inked} pixels of graph {entry['number']}'s colour in the legend under the window"

    # The table: the corner, the values of x, each graph's mark and values,
    # every character of them (a fraction stacked, so no slash; the sheet's
    # words part a sign from its number where the type is small).
    rows = [row for row in paper["table"]["rows"] if row["number"] in p["tableShown"]["numbers"]]
    assert len(rows) == len(paper["legend"]), f"{where}: the core's table shows {p['tableShown']}"
    want = [paper["table"]["corner"], *(x["text"] for x in paper["table"]["xs"])]
    for row in rows:
        want += [row["mark"], *(y["text"] for y in row["ys"])]
    want = sorted("".join(want).replace("/", ""))
    seen = sorted("".join(w[0] for w in table))
    assert seen == want, f"{where}: the table's characters {seen}, want {want}"
    marks = [w for w in sorted(table, key=lambda w: w[2]) if w[0] in {row["mark"] for row in rows}]
    assert [w[0] for w in marks] == [row["mark"] for row in rows], f"{where}: the table's rows in the order {marks}"

    # The graphs' numbers on the plane, at the core's boxes for the
    # surface at the paper's ratio: on the picture as printed (Chromium
    # prints a canvas a little inside its box).
    per_device = (surface[2] + 1 - surface[0]) / view["surfaceSide"] * POINTS
    assert view["planeNumbers"], f"{where}: the core put no numbers on the plane"
    for n in view["planeNumbers"]:
        x, y, w, h = n["box"]
        box = (surface[0] * POINTS + x * per_device, surface[1] * POINTS + y * per_device,
               surface[0] * POINTS + (x + w) * per_device, surface[1] * POINTS + (y + h) * per_device)
        assert any(w[0] == n["mark"] and inside(centre(w), box) for w in words), \
            f"{where}: no {n['mark']} on the plane at {tuple(round(v) for v in box)} pt"


def printed(driver, folder, name, paper, landscape):
    """The page printed to PDF on the paper without background graphics,
    and its pages as pictures; gives the PDF and its one page."""
    pdf = driver.execute_cdp_cmd("Page.printToPDF", {
        "landscape": landscape, "paperWidth": paper[0], "paperHeight": paper[1], "printBackground": False})
    stem = os.path.join(folder, name.replace(" ", "-"))
    with open(stem + ".pdf", "wb") as f:
        f.write(base64.b64decode(pdf["data"]))
    subprocess.run(["pdftoppm", "-r", str(PRINT_DPI), stem + ".pdf", stem], check=True)
    pages = sorted(entry for entry in os.listdir(folder)
                   if entry.startswith(os.path.basename(stem) + "-") and entry.endswith(".ppm"))
    assert len(pages) == 1, f"{name}: {len(pages)} pages"
    return stem + ".pdf", os.path.join(folder, pages[0])


def check_print(site):
    """A lesson with both colours printed to PDF on A4, upright and across,
    and on A5 across, without background graphics: one page each, the
    window whole on it in its colours, graphs included, and the lesson
    panel's band under it (the legend, the table, the numbers on the plane;
    not its key). With the panel hidden by its key, the window alone, as
    large as the page holds it. After each, the screen's canvas and panel
    as before."""
    folder = tempfile.mkdtemp(prefix="quarvelle-print-")
    paper = core_facts.paper(core_facts.layout()["paper"]["ratio"], "".join(PRINTED_LESSON))
    try:
        with served(site) as url, chromium() as driver:
            driver.get(url)
            wait_ready(driver)
            for script in PRINTED_LESSON:
                press(driver, script)
            on_screen = box_of(driver, "#lesson-panel")
            scales = {}
            for where, sheet, landscape in SHEETS:
                pdf, page = printed(driver, folder, where, sheet, landscape)
                image, window = check_printed_page(page, where)
                check_printed_band(pdf, image, window, paper, where)
                scales[where] = window[3]
            assert box_of(driver, "#lesson-panel") == on_screen, \
                f"after printing: the panel at {box_of(driver, '#lesson-panel')}, was at {on_screen}"

            driver.find_element(By.ID, "lesson-panel-key").click()
            where = "A5 across, the panel hidden"
            pdf, page = printed(driver, folder, where, A5, True)
            _, (_, _, bottom, scale, _) = check_printed_page(page, where)
            under = [w for w in printed_words(pdf) if centre(w)[1] > bottom * POINTS]
            assert not under, f"{where}: printed under the window: {under}"
            # Fitted alone, not as the block with the band: larger on paper
            # too short for the block.
            assert scale > 1.05 * scales["A5 across"], \
                f"{where}: the window at {scale:.3f} of its size, with the band at {scales['A5 across']:.3f}"
            backing, wanted = settled_canvas(driver)
            assert abs(backing - wanted) <= 1, f"after printing: canvas {backing} for {wanted:.1f} device pixels"
            assert not console_problems(driver), f"print: console says {console_problems(driver)}"
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_selection(site):
    """A drag from outside the window's corner across to the opposite one,
    and a select-all: what would be copied is nothing or the formula
    written plainly."""
    with served(site) as url, chromium() as driver:
        driver.get(url)
        wait_ready(driver)
        press(driver, "y-3/1xg")
        left, top, width, height = box_of(driver, "#window")
        drag = ActionBuilder(driver)
        pointer = drag.pointer_action
        # From the margin outside one corner to the margin beyond the other.
        start_x, start_y = int(left) - MARGIN // 2, int(top) - MARGIN // 2
        span_x, span_y = width + MARGIN, height + MARGIN
        pointer.move_to_location(start_x, start_y)
        pointer.pointer_down()
        for step in range(1, 11):
            pointer.move_to_location(int(start_x + span_x * step / 10), int(start_y + span_y * step / 10))
        pointer.pointer_up()
        drag.perform()
        dragged = driver.execute_script("return getSelection().toString()")
        assert dragged in PLAIN_COPIES, f"a drag across the window selects {dragged!r}"

        driver.execute_script("getSelection().removeAllRanges()")
        ActionChains(driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
        everything = driver.execute_script("return getSelection().toString()")
        assert everything in PLAIN_COPIES, f"select-all selects {everything!r}"


def main():
    site = sys.argv[1]
    checks = [
        ("phones and small tablets, upright and across, key by key by touch", lambda: check_screens(site)),
        ("captions and cells unclipped at the default and a 24-px minimum font size", lambda: check_captions(site)),
        ("the surface drawn again as the device pixel ratio changes and comes back",
         lambda: check_ratio_changes(site)),
        ("printed whole on one A4 page, upright and across, in colour", lambda: check_print(site)),
        ("a drag and a select-all copy nothing misleading", lambda: check_selection(site)),
    ]
    only = sys.argv[2:]  # names of checks, to run just those
    return run_checks([(name, check) for name, check in checks if not only or name in only])


if __name__ == "__main__":
    sys.exit(main())
