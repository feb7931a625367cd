#!/usr/bin/python3
"""The web page in a real browser (Debian's chromium, headless), served on
127.0.0.1: the start-up picture read from the canvas at device pixel ratio 1
and 2, whole lessons keyed by clicking the buttons and compared with what the
formula says, 「消す」, what screen readers get, the focus order, a held key
pressing once, a viewport
smaller than the window, no console error, no request to another origin, the
window shown before its core with keys waiting for it, nothing moving once
shown (no layout shift over the first visit), and the page working
offline after one visit, replaced cleanly by a new build. (The page as
schools deploy it, and without its core: deploy_test.py.)

    browser_test.py SITE_DIR
"""
import os
import shutil
import sys
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_runner import run_checks  # noqa: E402
from chromium import chromium, requested_urls, served  # noqa: E402
from page_checks import (AFTER_KEYS, KEY_NAMES, LABEL_BLUE, LABEL_EMPTY, WAIT, check_curves, check_focus_order,  # noqa: E402
                         check_grid, check_lesson, is_blue, press, texts, wait_ready, wait_shown,
                         fill_problems, placement, check_stand_in, surface_ratio, window_state)
from site_files import PATTERNS  # noqa: E402
import core_facts  # noqa: E402  (page_checks puts it on the path)

READING_ORDER = core_facts.names_in_reading_order()


def console_problems(driver):
    return [entry for entry in driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]


def check_start_and_lesson(site, ratio):
    where = f"ratio {ratio}"
    with served(site) as url, chromium(scale=ratio, network_log=True) as driver:
        driver.get_log("performance")  # the browser's own start page
        driver.get(url)
        wait_ready(driver)
        assert driver.execute_script("return devicePixelRatio") == ratio, f"{where}: wrong device pixel ratio"
        assert driver.title == core_facts.layout()["title"], f"{where}: title {driver.title!r}"
        check_grid(driver, surface_ratio(driver), where + ", start-up")
        # The window is the first thing painted: no frame of the bare
        # background (or of the message laid out in the window's place)
        # comes before it, to hold back its own.
        paints = dict(driver.execute_script(
            "return performance.getEntriesByType('paint').map((p) => [p.name, p.startTime])"))
        assert paints.get("first-paint") is not None and paints.get("first-paint") == paints.get(
            "first-contentful-paint"), f"{where}: something painted before the window: {paints}"
        check_lesson(driver, surface_ratio(driver), where)
        problems = console_problems(driver)
        assert not problems, f"{where}: console says {problems}"
        check_same_origin(driver, url, where)


def check_same_origin(driver, url, where):
    """Every request the page or its worker made went to the page's origin."""
    requested = requested_urls(driver, url)
    assert url in requested, f"{where}: not even the page itself seen requested: {requested}"
    foreign = [u for u in requested if not u.startswith(url)]
    assert not foreign, f"{where}: requests to another origin: {foreign}"


def check_accessibility_and_keyboard(site):
    where = "accessibility"
    with served(site) as url, chromium() as driver:
        driver.get(url)
        wait_ready(driver)
        check_focus_order(driver, where)
        # Space and Enter press the focused key.
        buttons = driver.find_elements(By.CSS_SELECTOR, "button")
        y_equals, four = (core_facts.tab_position(n) - 1 for n in core_facts.key_numbers("y4"))
        driver.execute_script("arguments[0].focus()", buttons[y_equals])
        driver.switch_to.active_element.send_keys(Keys.SPACE)
        driver.execute_script("arguments[0].focus()", buttons[four])
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        assert texts(driver)["spoken"] == core_facts.after("y4")["announcement"], \
            f"{where}: Space/Enter gave {texts(driver)}"

        tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        shown = [n for n in tree if not n.get("ignored")]
        names = [n.get("name", {}).get("value", "") for n in shown]
        assert not any("step:" in name for name in names), f"{where}: the status line is in the tree"
        images = [n for n in shown if n.get("role", {}).get("value") == "image"]
        assert [n["name"]["value"] for n in images] == [LABEL_EMPTY], f"{where}: images {images}"
        buttons_heard = [n["name"]["value"] for n in shown if n.get("role", {}).get("value") == "button"]
        # Listed as the screen shows them, row by row, as on the desktop (Tab
        # still goes by key number); beside them the lesson panel's key and
        # the full-screen control.
        beside = AFTER_KEYS
        assert [name for name in buttons_heard if name not in beside] == READING_ORDER \
            and all(buttons_heard.count(name) == 1 for name in beside), f"{where}: buttons heard as {buttons_heard}"
        live = [n for n in shown if any(p["name"] == "live" and p["value"]["value"] == "polite"
                                        for p in n.get("properties", []))]
        assert live, f"{where}: no polite live region"
        # The cells are seen, not heard: the formula is heard once, from the live region.
        assert names.count("4") <= 1 + KEY_NAMES.count("4"), f"{where}: the formula heard twice: {names}"

        # The status line exists and is kept up to date, but is not rendered.
        status = driver.execute_script("""
            const s = [...document.querySelectorAll('#window > .label')].find((e) => e.textContent.startsWith('step:'));
            return [s.textContent, getComputedStyle(s).display];""")
        assert status == [core_facts.after("y4")["status"], "none"], f"{where}: status line {status}"

        # Every press is a change of the live region, also to the same words
        # (a screen reader passes over a repeat); a key that does not fit
        # says so; the formula stays in the panel.
        heard = []
        for key in "xgg3":
            press(driver, key)
            heard.append(driver.execute_script("return document.querySelector('[aria-live]').textContent"))
        want = [core_facts.after("y4" + "xgg3"[:i + 1]) for i in range(4)]
        assert [h.rstrip("\u00a0") for h in heard] == [w["announcement"] for w in want] \
            and heard[1] != heard[2], f"{where}: heard {heard!r}"
        # The same words twice, and a key that does not fit said as such.
        assert want[1]["announcement"] == want[2]["announcement"] != want[3]["announcement"], want
        assert texts(driver)["formula"] == want[-1]["formulaPanel"], f"{where}: panel {texts(driver)}"

        # Touch: one tap, one press; no zoom on a double tap, no selection, no menu.
        style = driver.execute_script("""
            const b = getComputedStyle(document.querySelector('button'));
            const menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
            const shown = document.querySelector('button').dispatchEvent(menu);
            return [b.touchAction, b.userSelect, shown, document.documentElement.lang];""")
        assert style == ["manipulation", "none", False, "ja"], f"{where}: touch settings {style}"
        assert not console_problems(driver), f"{where}: console says {console_problems(driver)}"


def hold(driver, key, repeats=10):
    """A key held down on the focused element, as the keyboard gives it:
    down, repeated downs, then up."""
    down = {"type": "keyDown", "key": key["key"], "code": key["code"], "windowsVirtualKeyCode": key["vk"],
            "nativeVirtualKeyCode": key["vk"], "text": key["text"], "location": key.get("location", 0)}
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", down)
    for _ in range(repeats):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**down, "autoRepeat": True})
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**down, "type": "keyUp", "text": ""})


def check_held_keys(site):
    """A key held down repeats by itself; the repeats press nothing, as on
    the other faces: a held Enter, keypad Enter or Space on 「２」 after
    「ｙ＝」 presses it once, telling what it did rather than that it cannot
    be used again."""
    held = [("Enter", {"key": "Enter", "code": "Enter", "vk": 13, "text": "\r"}),
            ("keypad Enter", {"key": "Enter", "code": "NumpadEnter", "vk": 13, "text": "\r", "location": 3}),
            ("Space", {"key": " ", "code": "Space", "vk": 32, "text": " "})]
    with served(site) as url, chromium() as driver:
        driver.get(url)
        wait_ready(driver)
        for name, key in held:
            press(driver, "cy")
            driver.execute_script("document.getElementById(arguments[0]).focus()", f"key-{core_facts.key_numbers('2')[0]}")
            hold(driver, key)
            seen = driver.execute_script("return document.querySelector('[aria-live]').textContent").rstrip("\u00a0")
            assert seen == "y イコール 2" and texts(driver)["formula"] == "y イコール 2", \
                f"{name} held on 2: heard {seen!r}, {texts(driver)}"
        assert not console_problems(driver), f"held keys: console says {console_problems(driver)}"


def check_small_viewport(site):
    where = "small viewport"
    with served(site) as url, chromium(size=(500, 400)) as driver:
        driver.get(url)
        wait_ready(driver)
        problems = fill_problems(placement(driver))
        assert not problems, f"{where}: " + "; ".join(problems)
        small = surface_ratio(driver)
        assert small < 1, f"{where}: the window is not scaled down: ratio {small}"

        # The window grows: the picture, curve included, is drawn again from
        # the record at the device pixels it now covers.
        press(driver, "y2xg")
        check_curves(driver, small, [(2, is_blue)], where + ", scaled down", "y2xg")
        driver.set_window_size(1000, 800)
        WebDriverWait(driver, WAIT).until(lambda d: surface_ratio(d) > 1 and not fill_problems(placement(d)))
        check_curves(driver, surface_ratio(driver), [(2, is_blue)], where + ", grown", "y2xg")
        assert not console_problems(driver), f"{where}: console says {console_problems(driver)}"


def check_before_the_core(site):
    """The window comes before its core: drawn from the page's first frame
    (at its ratio where the page carries that, else from the nearest larger
    picture it carries) at ratio 1 and 2, with keys pressed meanwhile done
    once the core is there, which then draws at the exact ratio."""
    gates = tempfile.mkdtemp(prefix="quarvelle-gate-")
    try:
        for ratio in (1, 2):
            where = f"before the core, ratio {ratio}"
            gate = os.path.join(gates, f"ratio-{ratio}")
            with served(site, hold=(PATTERNS["wasm"], gate)) as url, chromium(scale=ratio) as driver:
                driver.get(url)
                wait_shown(driver)
                assert window_state(driver) == ["true", "visible"], f"{where}: window {window_state(driver)}"
                check_stand_in(driver, where)
                press(driver, "y2xg")
                assert window_state(driver)[0] == "true", f"{where}: the core came before the keys were pressed"
                assert texts(driver)["spoken"] == "", f"{where}: keyed without a core: {texts(driver)}"
                open(gate, "w").close()  # the core may come now
                wait_ready(driver)
                t = texts(driver)
                assert (t["spoken"], t["label"]) == (core_facts.after("y2xg")["announcement"], LABEL_BLUE), \
                    f"{where}: the waiting keys gave {t}"
                check_curves(driver, surface_ratio(driver), [(2, is_blue)], where, "y2xg")
                assert not console_problems(driver), f"{where}: console says {console_problems(driver)}"

        where = "before the core, scaled down"
        gate = os.path.join(gates, "scaled-down")
        with served(site, hold=(PATTERNS["wasm"], gate)) as url, chromium(size=(500, 400)) as driver:
            driver.get(url)
            WebDriverWait(driver, WAIT).until(
                lambda d: d.execute_script("return document.querySelectorAll('button').length"))
            assert window_state(driver) == ["true", "visible"], f"{where}: window {window_state(driver)}"
            check_stand_in(driver, where)
            open(gate, "w").close()
            wait_ready(driver)
            assert window_state(driver) == [None, "visible"], f"{where}: window {window_state(driver)}"
            check_grid(driver, surface_ratio(driver), where + ", drawn by the core")
    finally:
        shutil.rmtree(gates, ignore_errors=True)


# Every layout shift the page made since it was opened, as Chromium measures
# them (buffered: the entries of the first frame on), with what moved.
LAYOUT_SHIFTS = """
    const done = arguments[arguments.length - 1];
    const describe = (e) => ({ value: e.value, moved: e.sources.map((s) => [s.node && (s.node.id || s.node.nodeName),
      [s.previousRect.x, s.previousRect.y], [s.currentRect.x, s.currentRect.y]]) });
    const observer = new PerformanceObserver((list) => done(list.getEntries().map(describe)));
    observer.observe({ type: 'layout-shift', buffered: true });
    // No entry at all: no callback either.
    setTimeout(() => done([]), 500);"""


def check_no_layout_shift(site):
    """Over the first visit, up to the core's taking over and a moment
    after, nothing on the page moves once shown: the window and the bar
    beside it (on the side the core gives it, with the lesson panel beside
    the window) stand in their places from the first frame; in both
    editions."""
    screens = [("a laptop", (1280, 800, 1, False)), ("a phone upright", (390, 844, 3, True))]
    with served(site) as url, chromium() as driver:
        for screen, (width, height, ratio, mobile) in screens:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
            for page in ("", "quarvelle.html"):
                where = f"{page or 'the site'} on {screen}"
                driver.get(f"{url}/{page}")
                wait_ready(driver)
                side = driver.execute_script("return document.getElementById('board-bar').className")
                want = core_facts.room(width, height, ratio, True)["bar"]
                assert side == want, f"{where}: the bar at the {side!r}, the core's at the {want!r}"
                # The canvas is drawn and the captions fitted after the frame.
                WebDriverWait(driver, WAIT).until(lambda d: d.execute_script(
                    "return !document.querySelector('.stand-in')"))
                shifts = driver.execute_async_script(LAYOUT_SHIFTS)
                assert not shifts, f"{where}: layout shifts {shifts}"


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
                scope = driver.execute_async_script(
                    "const done = arguments[0]; navigator.serviceWorker.ready.then((r) => done(r.scope));")
                assert scope == url, f"{where}: worker's scope {scope}, want {url}"
            # The server is gone: the page still comes, whole, from the worker, and works.
            driver.get(url)
            wait_ready(driver)
            assert driver.execute_script("return navigator.serviceWorker.controller !== null"), \
                f"{where}: the reloaded page is not the worker's"
            check_grid(driver, surface_ratio(driver), where + ", start-up")
            press(driver, "y2xg")
            assert texts(driver)["label"] == LABEL_BLUE, f"{where}: keys do not work offline"
            problems = [p for p in console_problems(driver) if "ERR_CONNECTION_REFUSED" not in p["message"]]
            assert not problems, f"{where}: console says {problems}"

            # A new build on the same address: its worker replaces the cache.
            worker = os.path.join(copy, "sw.js")
            with open(worker, encoding="utf-8") as f:
                text = f.read()
            with open(worker, "w", encoding="utf-8") as f:
                # The cache is named "quarvelle SCOPE BUILD".
                f.write(text.replace(first[0].rsplit(" ", 1)[1], "newbuild00000000"))
            port = int(url.rsplit(":", 1)[1].strip("/"))
            with served(copy, port):
                driver.get(url)
                wait_ready(driver)
                driver.execute_async_script(
                    "const done = arguments[0]; navigator.serviceWorker.getRegistration()"
                    ".then((r) => r.update()).then(() => done(true), () => done(false));")
                WebDriverWait(driver, WAIT).until(lambda d: cache_names(d) == [f"quarvelle {url} newbuild00000000"])
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def main():
    site = sys.argv[1]
    checks = [
        ("start-up and a lesson at ratio 1", lambda: check_start_and_lesson(site, 1)),
        ("start-up and a lesson at ratio 2", lambda: check_start_and_lesson(site, 2)),
        ("accessibility, focus order, keyboard, touch", lambda: check_accessibility_and_keyboard(site)),
        ("a held key presses once", lambda: check_held_keys(site)),
        ("small viewport, then grown", lambda: check_small_viewport(site)),
        ("the window before its core, keys waiting for it", lambda: check_before_the_core(site)),
        ("no layout shift over the first visit", lambda: check_no_layout_shift(site)),
        ("offline after one visit, and a new build", lambda: check_offline_and_update(site)),
    ]
    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
