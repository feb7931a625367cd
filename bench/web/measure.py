#!/usr/bin/python3
"""The web edition against a bare canvas page, side by side in one headless
chromium per device pixel ratio, visits alternating (A B C … then backwards):

- weight: every file of the served site that a visit over http may load,
  each gzip -9, summed; the one-file edition (quarvelle.html) is weighed on
  its own, and the core as a script for index.html opened from disk is
  listed beside them, since a visit over http loads neither;
- navigation → first frame with the grid: the first contentful paint, which
  on every page here is the frame that brings the canvas with its grid (the
  page builds its window and draws its picture in one go, from the first
  frame it carries); for the served site against the bare page doing the
  same visible work (bare.html?fill&captions: the start-up window's texts,
  scaled to fill the room as the page's window is: as many glyphs to set and
  pixels to paint; the target, 1.3), and reported against the bare page as
  it is, filling the room, and with the captions unscaled; for the one-file
  edition (served alone from its own folder, and opened from disk), each
  against the bare page served or opened the same way (reported);
- a press of 「グラフ」 in the served site, done in a frame's callback and
  timed to after that frame's rendering update, against the bare page
  stroking the same 2001 segments by hand, and against a canvas and
  nothing else (canvas.html) at the device pixels of the page's surface
  re-plotting the same 2001-point curve (the yardstick, target 1.2 at
  ratio 1, 1.0 at ratio 2), and only its run that reaches the canvas, as
  the core strokes it (reported);
- where QUARVELLE_WEB_BESIDE names another build's site folder (an earlier
  one, say), its first frame beside, against the same bare pages (reported);
- all of it with the usual window (1000 × 800) at ratio 1 and 2, and on a
  1920 × 1080 board at ratio 1;
- a press of 「グラフ」 with the lesson panel shown against the same press
  with it hidden (panel_press.py, target 1.2), in rooms where the panel
  stands beside the window: 1280 × 800 at ratio 1 and 2, and the board.

    [QUARVELLE_WEB_BESIDE=DIR] measure.py SITE_DIR RUNS [--smoke | --panel]

--panel measures only the press with the lesson panel.
"""
import gzip
from fnmatch import fnmatch
import os
import json
import shutil
import statistics
import sys
import tempfile
import unicodedata
from urllib.parse import quote

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "web"))
sys.path.insert(1, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "e2e"))
from chromium import chromium, served  # noqa: E402
import core_facts  # noqa: E402
import panel_press  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

ONE_FILE = "quarvelle.html"
# Files of the site's folder that a visit over http never loads.
NOT_LOADED_OVER_HTTP = {
    ONE_FILE: "the one-file edition, a separate copy",
    "quarvelle-*.wasm.js": "the core as a script, for index.html opened from disk",
}
TARGETS = {"weight": 60 * 1024, "one-file weight": 60 * 1024, "first frame": 1.3, "グラフ": 1.5,
           "グラフ canvas": {1: 1.2, 2: 1.0}}


def weight(site):
    """name → (bytes, gzip -9 bytes) of every file in the site's folder."""
    sizes = {}
    for folder, _, files in os.walk(site):
        for name in files:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            sizes[os.path.relpath(os.path.join(folder, name), site)] = (len(data), len(gzip.compress(data, 9)))
    return sizes


def padded(text, width):
    """The text filled with spaces to the width it takes in a terminal,
    where a wide (Japanese) character takes two columns."""
    columns = sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)
    return text + " " * max(0, width - columns)


def verdict(value, target):
    return "met" if value <= target else "MISSED"


def kib(zipped, target):
    return f"({zipped / 1024:.1f} KiB; target ≤ {target // 1024} KiB: {verdict(zipped, target)})"


def print_weight(sizes, smoke):
    """Prints the served site's weight and, beside it, the files of the folder
    that a visit over http does not load; returns whether a target was missed."""
    served = {name: size for name, size in sizes.items() if not any(fnmatch(name, p) for p in NOT_LOADED_OVER_HTTP)}
    total = sum(zipped for _, zipped in served.values())
    print("The served site: every file a visit over http may load")
    print(f"{'file':24} {'bytes':>8} {'gzip -9':>8}")
    for name, (size, zipped) in sorted(served.items()):
        print(f"{name:24} {size:8d} {zipped:8d}")
    print(f"{'total':24} {sum(size for size, _ in served.values()):8d} {total:8d}   {kib(total, TARGETS['weight'])}")
    print("\nBeside it in the folder, not loaded over http and not counted above:")
    missed = total > TARGETS["weight"]
    for pattern, what in NOT_LOADED_OVER_HTTP.items():
        name = next((n for n in sizes if fnmatch(n, pattern)), pattern)
        if name not in sizes:
            print(f"{name:24} {'':17}   {what}: not in this build" + ("" if smoke or name != ONE_FILE else " (MISSED)"))
            missed |= name == ONE_FILE and not smoke
            continue
        size, zipped = sizes[name]
        goal = f"   {kib(zipped, TARGETS['one-file weight'])}" if name == ONE_FILE else ""
        print(f"{name:24} {size:8d} {zipped:8d}   {what}{goal}")
        missed |= name == ONE_FILE and zipped > TARGETS["one-file weight"]
    return missed


def first_frame(driver):
    return WebDriverWait(driver, 60, poll_frequency=0.02).until(lambda d: d.execute_script(
        "const p = performance.getEntriesByName('first-contentful-paint')[0]; return p && p.startTime;"))


# A press (a click on the button given, or the yardstick's replot()) done
# in a frame's callback and timed from there to after that frame's rendering
# update: a message posted in the callback is taken once the frame's style,
# layout and paint are done.
IN_A_FRAME = """
    const [act, done] = [arguments[0], arguments[arguments.length - 1]];
    // Start from a quiet page: after the frame of whatever came before.
    requestAnimationFrame(() => setTimeout(() => requestAnimationFrame(() => {
      const start = performance.now();
      if (act === 'replot') replot(); else act.click();
      const channel = new MessageChannel();
      channel.port1.onmessage = () => done(performance.now() - start);
      channel.port2.postMessage(null);
    })));
"""

# Whether the core has taken over the window: true, false (not yet), or the
# failure message's text where the page could not load it.
TAKEN_OVER = """
    const failure = document.getElementById('failure');
    if (failure && failure.getClientRects().length) return failure.textContent;
    return !document.getElementById('window').hasAttribute('aria-busy');
"""


def open_page(driver, url):
    """Opens the page and waits until its core has taken over (a page showing
    its failure message is not measured); returns its first frame."""
    driver.get("about:blank")
    driver.get(url)
    WebDriverWait(driver, 60, poll_frequency=0.02).until(
        lambda d: d.execute_script("return document.querySelectorAll('button.key').length === 15"))
    frame = first_frame(driver)
    state = WebDriverWait(driver, 60, poll_frequency=0.02).until(lambda d: d.execute_script(TAKEN_OVER))
    if state is not True:
        raise RuntimeError(f"{url}: the core was not loaded: {state}")
    return frame


def visit_page(driver, url):
    frame = open_page(driver, url)
    buttons = driver.execute_script("return [...document.querySelectorAll('button.key')]")
    at = [core_facts.tab_position(n) - 1 for n in core_facts.key_numbers("y2xg")]
    for i in at[:-1]:
        buttons[i].click()
    graph = driver.execute_async_script(IN_A_FRAME, buttons[at[-1]])
    return frame, graph


def visit_one_file(driver, url):
    return open_page(driver, url), None


def visit_bare(driver, url):
    driver.get("about:blank")
    driver.get(url)
    frame = first_frame(driver)
    graph = driver.execute_async_script(IN_A_FRAME, driver.execute_script(
        "return document.querySelector('button:last-of-type')"))
    return frame, graph


def visit_canvas(driver, url):
    driver.get("about:blank")
    driver.get(url)
    WebDriverWait(driver, 60, poll_frequency=0.02).until(lambda d: d.execute_script("return !!window.replot"))
    return None, driver.execute_async_script(IN_A_FRAME, "replot")


def pages(root, url, one_file, side, beside):
    """The pages visited: name → (visit, URL). The one-file edition is
    served alone from its own folder, as a copy put anywhere would be. The
    bare canvas covers the device pixels of the page's surface (side)."""
    disk = "file://" + quote(root)
    listed = {"served site": (visit_page, url + "page/"),
              "bare": (visit_bare, url + "bare/"),
              "canvas": (visit_canvas, f"{url}bare/canvas.html?side={side}"),
              "canvas, visible run": (visit_canvas, f"{url}bare/canvas.html?side={side}&visible=1"),
              "bare, filling": (visit_bare, url + "bare/?fill"),
              "bare, captions": (visit_bare, url + "bare/?captions"),
              "bare, captions, filling": (visit_bare, url + "bare/?fill&captions"),
              "bare from disk": (visit_bare, disk + "/bare/index.html")}
    if beside:
        listed["beside"] = (visit_page, url + "beside/")
    if one_file:
        listed["one-file, served"] = (visit_one_file, url + "one/" + ONE_FILE)
        listed["one-file from disk"] = (visit_one_file, disk + "/one/" + ONE_FILE)
    return listed


def measure(root, scale, size, runs, one_file, beside):
    with served(root) as url, chromium(scale=scale, size=size) as driver:
        open_page(driver, url + "page/")
        side = driver.execute_script("return document.querySelector('canvas').width")
        order = list(pages(root, url, one_file, side, beside).items())
        # Once each before counting: the site's worker installs and caches
        # it, as on any visit after the first.
        for _, (visit, page) in order:
            visit(driver, page)
        times = {name: [] for name, _ in order}
        for run in range(runs):
            for name, (visit, page) in order if run % 2 == 0 else reversed(order):
                times[name].append(visit(driver, page))
        return times


# What is compared: what is timed, in which page, against which yardstick,
# index into a visit's times, target. The yardsticks are the pages of
# pages(): the bare page as it is, filling the room, carrying the window's
# captions, or both; the bare canvas; each opened the way the page is.
COMPARED = [
    ("navigation → first frame", "served site", "bare, captions, filling", 0, "first frame"),
    ("navigation → first frame", "served site", "bare", 0, None),
    ("navigation → first frame", "served site", "bare, filling", 0, None),
    ("navigation → first frame", "served site", "bare, captions", 0, None),
    ("navigation → first frame", "beside", "bare, captions, filling", 0, None),
    ("navigation → first frame", "beside", "bare", 0, None),
    ("navigation → first frame", "beside", "bare, filling", 0, None),
    ("「グラフ」 → end of its frame", "served site", "bare", 1, "グラフ"),
    ("「グラフ」 → end of its frame", "served site", "canvas", 1, "グラフ canvas"),
    ("「グラフ」 → end of its frame", "served site", "canvas, visible run", 1, None),
    ("navigation → first frame", "one-file, served", "bare", 0, None),
    ("navigation → first frame", "one-file from disk", "bare from disk", 0, None),
]


def print_times(times, scale, size, runs):
    """Prints the medians at one ratio; returns whether a target was missed."""
    missed = False
    print(f"\n== device pixel ratio {scale}, window {size[0]}x{size[1]}, {runs} visits each, alternating; medians")
    print(f"{'measure':30} {'page':18} {'against':23} {'page':>9} {'against':>9} {'ratio':>6}  target")
    for label, page_name, bare_name, index, target in COMPARED:
        if page_name not in times:
            continue
        page = statistics.median(t[index] for t in times[page_name])
        bare = statistics.median(t[index] for t in times[bare_name])
        ratio = page / bare
        if target:
            limit = TARGETS[target][scale] if isinstance(TARGETS[target], dict) else TARGETS[target]
            missed |= ratio > limit
            goal = f"≤ {limit} {verdict(ratio, limit)}"
        else:
            goal = "(reported)"
        print(f"{padded(label, 30)} {page_name:18} {bare_name:23} {page:7.1f}ms {bare:7.1f}ms {ratio:6.2f}  {goal}")
    return missed


def with_facts(source, target):
    """A bare page with the core's facts written in, as it is served."""
    with open(source, encoding="utf-8") as f:
        page = f.read()
    assert "/*FACTS*/null" in page, source
    with open(target, "w", encoding="utf-8") as f:
        f.write(page.replace("/*FACTS*/null", json.dumps(core_facts.facts(), ensure_ascii=False)))


# Rooms where the lesson panel stands beside the window, and the presses
# timed there in each state (one in a smoke run).
PANEL_ROOMS = ((1, (1280, 800)), (2, (1280, 800)), (1, (1920, 1080)))
PANEL_PRESSES = 101


def measure_panel(root, smoke):
    """The press with the lesson panel in each room; returns whether a target was missed."""
    missed = False
    for scale, size in PANEL_ROOMS:
        with served(root) as url, chromium(scale=scale, size=size) as driver:
            times = panel_press.measure(driver, url + "page/", 1 if smoke else PANEL_PRESSES, open_page, IN_A_FRAME)
        missed |= panel_press.report(times, scale, size, smoke)
    return missed


def main():
    site, runs = sys.argv[1], int(sys.argv[2])
    smoke = "--smoke" in sys.argv
    panel_only = "--panel" in sys.argv
    sizes = weight(site)
    one_file = ONE_FILE in sizes
    missed = False if panel_only else print_weight(sizes, smoke)

    root = tempfile.mkdtemp(prefix="quarvelle-bench-")
    try:
        shutil.copytree(site, os.path.join(root, "page"))
        os.mkdir(os.path.join(root, "bare"))
        with_facts(os.path.join(HERE, "bare.html"), os.path.join(root, "bare", "index.html"))
        if one_file:
            os.mkdir(os.path.join(root, "one"))
            shutil.copy(os.path.join(site, ONE_FILE), os.path.join(root, "one", ONE_FILE))
        with_facts(os.path.join(HERE, "canvas.html"), os.path.join(root, "bare", "canvas.html"))
        beside = os.environ.get("QUARVELLE_WEB_BESIDE")
        if beside:
            shutil.copytree(beside, os.path.join(root, "beside"))
        # The usual window at ratio 1 and 2, and a 1920 × 1080 board at ratio 1.
        for scale, size in () if panel_only else ((1, (1000, 800)), (2, (1000, 800)), (1, (1920, 1080))):
            missed |= print_times(measure(root, scale, size, runs, one_file, bool(beside)), scale, size, runs)
        missed |= measure_panel(root, smoke)
        if smoke:
            print("\n(smoke run: one visit each, the figures mean little)")
        return 0 if smoke or not missed else 1
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
