#!/usr/bin/python3
"""The web page in a real browser (Debian's chromium, headless), served on
127.0.0.1: the start-up picture read from the canvas at device pixel ratio 1
and 2, whole lessons keyed by clicking the buttons and compared with what the
formula says, 「消す」, what screen readers get, the focus order, a viewport
smaller than the window, no console error, no request to another origin, the
window shown before its core with keys waiting for it, the page without its
core, and the page working offline after one visit, replaced cleanly by a new
build.

    browser_test.py SITE_DIR
"""
import json
import math
import os
import shutil
import sys
import tempfile
import time
import traceback

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import canvas_pixels, chromium, served  # noqa: E402

SIDE = 468  # the drawing surface, CSS pixels
BACKGROUND = (255, 255, 128)
BLACK = (0, 0, 0)
# Accessible names of the keys, Command1 to Command15.
KEY_NAMES = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "y イコール", "マイナス", "分の", "消す",
             "エックス2乗", "グラフをかく"]
SCRIPT_KEYS = {"y": 10, "-": 11, "/": 12, "c": 13, "x": 14, "g": 15, **{str(d): d for d in range(1, 10)}}
WAIT = 60


def lround(x):
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


class Mapping:
    """Surface units to device pixels: unit 0 on the centre of the first
    device pixel, unit 20 on the centre of the last; pens of whole CSS pixels
    times the ratio, lines snapped to whole device pixels."""

    def __init__(self, ratio):
        self.ratio = ratio
        self.side = max(1, lround(SIDE * ratio))
        self.per_unit = (self.side - 1) / 20

    def device(self, unit):
        return 0.5 + unit * self.per_unit

    def band(self, unit, pen):
        width = max(1, lround(pen * self.ratio))
        first = max(0, min(lround(self.device(unit) - width / 2), self.side - width))
        return range(first, first + width)

    def grid_lines(self):
        """Device pixel rows (or columns) covered by the grid's lines."""
        covered = set()
        for unit, pen in [(10, 5), (5, 2), (15, 2)] + [(u, 1) for u in range(21)]:
            covered.update(self.band(unit, pen))
        return covered


def wait_shown(driver):
    """The window is built and its picture drawn (perhaps before the core)."""
    WebDriverWait(driver, WAIT).until(
        lambda d: d.execute_script("return document.querySelectorAll('button').length === 15"
                                   " && document.querySelector('canvas').width > 0"))


def wait_ready(driver):
    """The core has taken over."""
    wait_shown(driver)
    WebDriverWait(driver, WAIT).until(
        lambda d: d.execute_script("return !document.getElementById('window').hasAttribute('aria-busy')"))


def window_state(driver):
    return driver.execute_script("""
        const w = document.getElementById('window');
        return [w.getAttribute('aria-busy'), getComputedStyle(w).visibility];""")


def pixel(data, width, x, y):
    i = 4 * (y * width + x)
    return tuple(data[i:i + 3])


def check_grid(driver, ratio, where):
    """Every pixel of the picture is the grid's black or the background."""
    mapping = Mapping(ratio)
    width, height, data = canvas_pixels(driver)
    assert (width, height) == (mapping.side, mapping.side), \
        f"{where}: canvas backing store {width}x{height}, want {mapping.side} at ratio {ratio}"
    lines = mapping.grid_lines()
    wrong = []
    for y in range(height):
        for x in range(width):
            want = BLACK if x in lines or y in lines else BACKGROUND
            got = pixel(data, width, x, y)
            if got != want:
                wrong.append((x, y, got, want))
    assert not wrong, f"{where}: {len(wrong)} pixels differ from the grid, e.g. {wrong[:5]}"
    # The axes are 5 pens wide, the lines at ±5 two and the unit grid one.
    assert len(mapping.band(10, 5)) == max(1, lround(5 * ratio))
    return data


def press(driver, script):
    buttons = driver.find_elements(By.CSS_SELECTOR, "button")
    for key in script.replace(" ", ""):
        buttons[SCRIPT_KEYS[key] - 1].click()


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


def check_curves(driver, ratio, curves, where):
    """curves: [(a, is_colour)], oldest first. Each curve's pixels lie within
    its pen of y = a·x², and along the formula its pen has left its colour
    (except where a later curve crosses it)."""
    mapping = Mapping(ratio)
    width, height, data = canvas_pixels(driver)
    pen = 5 * ratio
    reach = pen / 2 + 1.5
    for index, (a, is_colour) in enumerate(curves):
        far = []
        coloured = 0
        for y in range(height):
            for x in range(width):
                if is_colour(pixel(data, width, x, y)):
                    coloured += 1
                    if curve_distance(mapping, a, x + 0.5, y + 0.5, reach) > reach:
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
            if any(curve_distance(mapping, b, x, y, 2 * pen + 4) <= pen + 2 for b in later):
                continue
            if not is_colour(pixel(data, width, min(width - 1, int(x)), min(height - 1, int(y)))):
                missing.append((round(unit_x, 2), round(unit_y, 2)))
        assert not missing, f"{where}: y = {a}x² not drawn at {len(missing)} points, e.g. {missing[:5]}"


def texts(driver):
    return driver.execute_script("""
        return {
          spoken: document.querySelector('[aria-live]').textContent,
          label: document.querySelector('canvas').getAttribute('aria-label'),
          cells: [...document.querySelectorAll('#window > .label[aria-hidden]')]
            .filter((e) => !e.hidden && e.offsetParent && e.getBoundingClientRect().top < 485 && e.textContent)
            .map((e) => e.textContent),
        };""")


def check_lesson(driver, ratio, where):
    """Two graphs keyed on the buttons, then 「消す」."""
    press(driver, "y2xg")
    t = texts(driver)
    assert t["spoken"] == "y イコール 2 エックス2乗", f"{where}: live region says {t['spoken']!r}"
    assert t["label"] == "座標平面、y=2x² 青", f"{where}: canvas label {t['label']!r}"
    press(driver, "y-3/1xg")
    t = texts(driver)
    assert t["spoken"] == "y イコール マイナス 3分の1 エックス2乗", f"{where}: live region says {t['spoken']!r}"
    assert t["label"] == "座標平面、y=2x² 青、y=-(1/3)x² 赤", f"{where}: canvas label {t['label']!r}"
    check_curves(driver, ratio, [(2, is_blue), (-1 / 3, is_red)], where)

    press(driver, "c")
    t = texts(driver)
    assert t["spoken"] == "" and t["label"] == "座標平面", f"{where}: after 消す {t}"
    shown = driver.execute_script(
        "return [...document.querySelectorAll('#window > .label')].filter((e) => !e.hidden).length")
    assert shown == 1, f"{where}: after 消す {shown} labels shown, want the panel alone"
    check_grid(driver, ratio, where + ", after 消す")


def console_problems(driver):
    return [entry for entry in driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]


def check_start_and_lesson(site, ratio):
    where = f"ratio {ratio}"
    with served(site) as url, chromium(scale=ratio, network_log=True) as driver:
        driver.get_log("performance")  # the browser's own start page
        driver.get(url)
        wait_ready(driver)
        assert driver.execute_script("return devicePixelRatio") == ratio, f"{where}: wrong device pixel ratio"
        assert driver.title == "「Quarvelle」　（Tolmeric）", f"{where}: title {driver.title!r}"
        check_grid(driver, ratio, where + ", start-up")
        check_lesson(driver, ratio, where)
        problems = console_problems(driver)
        assert not problems, f"{where}: console says {problems}"
        check_same_origin(driver, url, where)


def check_same_origin(driver, url, where):
    """Every request the page or its worker made went to the page's origin."""
    requested = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent" \
                and message["params"].get("documentURL", "").startswith(url):
            requested.append(message["params"]["request"]["url"])
    assert url in requested, f"{where}: not even the page itself seen requested: {requested}"
    foreign = [u for u in requested if not u.startswith(url)]
    assert not foreign, f"{where}: requests to another origin: {foreign}"


def check_accessibility_and_keyboard(site):
    where = "accessibility"
    with served(site) as url, chromium() as driver:
        driver.get(url)
        wait_ready(driver)
        # Tab order: the surface, then Command1 to Command15.
        driver.execute_script("document.activeElement.blur()")
        order = []
        for _ in range(16):
            ActionChains(driver).send_keys(Keys.TAB).perform()
            focused = driver.switch_to.active_element
            order.append(focused.tag_name if focused.tag_name == "canvas" else focused.get_attribute("aria-label"))
        assert order == ["canvas"] + KEY_NAMES, f"{where}: focus order {order}"
        # Space and Enter press the focused key.
        buttons = driver.find_elements(By.CSS_SELECTOR, "button")
        driver.execute_script("arguments[0].focus()", buttons[9])
        driver.switch_to.active_element.send_keys(Keys.SPACE)
        driver.execute_script("arguments[0].focus()", buttons[3])
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        assert texts(driver)["spoken"] == "y イコール 4", f"{where}: Space/Enter gave {texts(driver)}"

        tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        shown = [n for n in tree if not n.get("ignored")]
        names = [n.get("name", {}).get("value", "") for n in shown]
        assert not any("step:" in name for name in names), f"{where}: the status line is in the tree"
        images = [n for n in shown if n.get("role", {}).get("value") == "image"]
        assert [n["name"]["value"] for n in images] == ["座標平面"], f"{where}: images {images}"
        buttons_heard = [n["name"]["value"] for n in shown if n.get("role", {}).get("value") == "button"]
        assert buttons_heard == KEY_NAMES, f"{where}: buttons heard as {buttons_heard}"
        live = [n for n in shown if any(p["name"] == "live" and p["value"]["value"] == "polite"
                                        for p in n.get("properties", []))]
        assert live, f"{where}: no polite live region"
        # The cells are seen, not heard: the formula is heard once, from the live region.
        assert names.count("4") <= 1 + KEY_NAMES.count("4"), f"{where}: the formula heard twice: {names}"

        # The status line exists and is kept up to date, but is not rendered.
        status = driver.execute_script("""
            const s = [...document.querySelectorAll('#window > .label')].find((e) => e.textContent.startsWith('step:'));
            return [s.textContent, getComputedStyle(s).display];""")
        assert status == ["step:3  flag:0  bunshi:4  bunbo:1", "none"], f"{where}: status line {status}"

        # Touch: one tap, one press; no zoom on a double tap, no selection, no menu.
        style = driver.execute_script("""
            const b = getComputedStyle(document.querySelector('button'));
            const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
            const shown = document.querySelector('button').dispatchEvent(menu);
            return [b.touchAction, b.userSelect, shown, document.documentElement.lang];""")
        assert style == ["manipulation", "none", False, "ja"], f"{where}: touch settings {style}"
        assert not console_problems(driver), f"{where}: console says {console_problems(driver)}"


def check_small_viewport(site):
    where = "small viewport"
    with served(site) as url, chromium(size=(500, 400)) as driver:
        driver.get(url)
        wait_ready(driver)
        box = driver.execute_script("""
            const r = document.getElementById('window').getBoundingClientRect();
            return [r.left, r.top, r.width, r.height, innerWidth, innerHeight];""")
        left, top, width, height, view_width, view_height = box
        assert width <= view_width + 0.5 and height <= view_height + 0.5, f"{where}: does not fit: {box}"
        assert abs(width / height - 735 / 485) < 0.01, f"{where}: aspect lost: {box}"
        assert abs(left - (view_width - width) / 2) <= 1 and abs(top - (view_height - height) / 2) <= 1, \
            f"{where}: not centred: {box}"
        scale = width / 735
        backing = driver.execute_script("return document.querySelector('canvas').width")
        assert abs(backing - SIDE * scale) <= 1, f"{where}: canvas {backing} for {SIDE * scale:.1f} pixels shown"

        # The window grows: the picture, curve included, is drawn again from
        # the record at the device pixels it now covers.
        press(driver, "y2xg")
        check_curves(driver, backing / SIDE, [(2, is_blue)], where + ", scaled down")
        driver.set_window_size(1000, 800)
        WebDriverWait(driver, WAIT).until(
            lambda d: d.execute_script("return document.querySelector('canvas').width") == SIDE)
        check_curves(driver, 1, [(2, is_blue)], where + ", grown to 1:1")
        assert not console_problems(driver), f"{where}: console says {console_problems(driver)}"


def check_before_the_core(site):
    """The window comes before its core: drawn from the page's first frame
    at ratio 1 and 2, with keys pressed meanwhile done once the core is
    there; at a ratio the first frame lacks, the window waits unseen."""
    hold = (5, "quarvelle.wasm")
    for ratio in (1, 2):
        where = f"before the core, ratio {ratio}"
        with served(site, hold=hold) as url, chromium(scale=ratio) as driver:
            driver.get(url)
            wait_shown(driver)
            assert window_state(driver) == ["true", "visible"], f"{where}: window {window_state(driver)}"
            check_grid(driver, ratio, where)
            press(driver, "y2xg")
            assert window_state(driver)[0] == "true", f"{where}: the core came before the keys were pressed"
            assert texts(driver)["spoken"] == "", f"{where}: keyed without a core: {texts(driver)}"
            wait_ready(driver)
            t = texts(driver)
            assert (t["spoken"], t["label"]) == ("y イコール 2 エックス2乗", "座標平面、y=2x² 青"), \
                f"{where}: the waiting keys gave {t}"
            check_curves(driver, ratio, [(2, is_blue)], where)
            assert not console_problems(driver), f"{where}: console says {console_problems(driver)}"

    where = "before the core, scaled down"
    with served(site, hold=hold) as url, chromium(size=(500, 400)) as driver:
        driver.get(url)
        WebDriverWait(driver, WAIT).until(lambda d: d.execute_script("return document.querySelectorAll('button').length"))
        assert window_state(driver) == ["true", "hidden"], f"{where}: window {window_state(driver)}"
        wait_ready(driver)
        assert window_state(driver) == [None, "visible"], f"{where}: window {window_state(driver)}"
        backing = driver.execute_script("return document.querySelector('canvas').width")
        check_grid(driver, backing / SIDE, where)


def check_core_missing(site):
    """Without its core the page says so, instead of keys that do nothing."""
    where = "core missing"
    with served(site) as url, chromium() as driver:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*quarvelle.wasm"]})
        driver.get(url)
        WebDriverWait(driver, WAIT).until(
            lambda d: d.execute_script("return !document.getElementById('failure').hidden"))
        state = driver.execute_script("""
            const f = document.getElementById('failure');
            return [document.getElementById('window').hidden, f.getAttribute('role'), f.textContent.length > 0,
                    f.getBoundingClientRect().height > 0];""")
        assert state == [True, "alert", True, True], f"{where}: {state}"
        logged = [p["message"] for p in console_problems(driver)]
        assert any("quarvelle.wasm" in m or "fetch" in m for m in logged), f"{where}: nothing logged: {logged}"


def cache_names(driver):
    return driver.execute_async_script("const done = arguments[0]; caches.keys().then(done);")


def wait_offline_ready(driver):
    driver.execute_async_script(
        "const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));")
    WebDriverWait(driver, WAIT).until(lambda d: len(cache_names(d)) == 1)


def check_offline_and_update(site):
    where = "offline"
    copy = tempfile.mkdtemp(prefix="quarvelle-site-")
    try:
        shutil.copytree(site, copy, dirs_exist_ok=True)
        with chromium() as driver:
            with served(copy) as url:
                driver.get(url)
                wait_ready(driver)
                wait_offline_ready(driver)
                first = cache_names(driver)
            # The server is gone: the page still comes, whole, and works.
            driver.get(url)
            wait_ready(driver)
            check_grid(driver, 1, where + ", start-up")
            press(driver, "y2xg")
            assert texts(driver)["label"] == "座標平面、y=2x² 青", f"{where}: keys do not work offline"
            problems = [p for p in console_problems(driver) if "ERR_CONNECTION_REFUSED" not in p["message"]]
            assert not problems, f"{where}: console says {problems}"

            # A new build on the same address: its worker replaces the cache.
            worker = os.path.join(copy, "sw.js")
            with open(worker, encoding="utf-8") as f:
                text = f.read()
            with open(worker, "w", encoding="utf-8") as f:
                f.write(text.replace(first[0], "quarvelle-newbuild"))
            port = int(url.rsplit(":", 1)[1].strip("/"))
            with served(copy, port):
                driver.get(url)
                wait_ready(driver)
                driver.execute_async_script(
                    "const done = arguments[0]; navigator.serviceWorker.getRegistration()"
                    ".then((r) => r.update()).then(() => done(true), () => done(false));")
                WebDriverWait(driver, WAIT).until(lambda d: cache_names(d) == ["quarvelle-newbuild"])
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def main():
    site = sys.argv[1]
    checks = [
        ("start-up and a lesson at ratio 1", lambda: check_start_and_lesson(site, 1)),
        ("start-up and a lesson at ratio 2", lambda: check_start_and_lesson(site, 2)),
        ("accessibility, focus order, keyboard, touch", lambda: check_accessibility_and_keyboard(site)),
        ("small viewport, then grown", lambda: check_small_viewport(site)),
        ("the window before its core, keys waiting for it", lambda: check_before_the_core(site)),
        ("the core missing", lambda: check_core_missing(site)),
        ("offline after one visit, and a new build", lambda: check_offline_and_update(site)),
    ]
    failed = 0
    for name, check in checks:
        started = time.monotonic()
        try:
            check()
            print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception:
            failed += 1
            print(f"FAIL {name}", flush=True)
            traceback.print_exc()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
