#!/usr/bin/python3
"""The page on the classroom board, in Chromium: on 1920 × 1080 and
3840 × 2160 screens at device pixel ratio 1 and 2 the window fills the
height (or width) less the margin, its surface on whole device pixels and
the start-up picture on screen, device pixel for device pixel, the grid
the core draws at that scale; a lesson in both colours lands where the
core puts it; the full-screen control follows the window's keys in the Tab
order and is a button named for screen readers; pressed, it fills the
screen, and Esc leaves; the installed app opens full screen (its manifest).
Once Tab moves the focus, the surface and a key show the core's focus mark,
at least 2 device pixels wide at scale 1 and growing with the window's
scale, 3:1 against the green and the part; a click shows none: the picture
stays as it was.

    board_test.py SITE_DIR

Full screen is the browser window's own: that check runs Chromium with a
window, under the display this test is given (xvfb-run), with openbox to
manage it; the others run headless."""
import base64
import contextlib
import os
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_runner import run_checks  # noqa: E402
from chromium import chromium, served  # noqa: E402
from page_checks import (AFTER_KEYS, BAR, FULL_SCREEN, KEY_NAMES, LABEL_BOTH, MARGIN, SIDE, WINDOW_SIZE,  # noqa: E402
                         check_curves, check_grid_picture,
                         fill_problems, focused_name, is_blue, is_red, placement, press, surface_ratio, texts,
                         wait_for, wait_ready)
# Beside the desktop's checks, which page_checks puts on the path.
import core_facts  # noqa: E402
from focus_mark_seen import changed_band  # noqa: E402

BOARDS = [(1920, 1080), (3840, 2160)]
# The room the window at its own size fills: the lesson panel at its right,
# its margin and the bar beside them.
BLOCK = core_facts.facts()["lessonBlocks"]["right"]
ROOM_OF_ITS_OWN = (BLOCK[0] + 2 * MARGIN + BAR, BLOCK[1] + 2 * MARGIN)


def screen_pixels(driver):
    """The surface as the screen shows it: (width, height, RGB rows) in
    device pixels, from a screenshot of its box."""
    left, top, width, height = placement(driver)["canvas"]
    # The axes' captions lie over the surface: not the core's picture.
    captions = "document.querySelectorAll('.axis').forEach((e) => { e.style.visibility = arguments[0]; })"
    driver.execute_script(captions, "hidden")
    shot = Screenshot(driver, {"x": left, "y": top, "width": width, "height": height, "scale": 1})
    driver.execute_script(captions, "")
    return shot.width, shot.height, shot.data


class Screenshot:
    """The page, or a clip of it, as the screen shows it, in device pixels."""

    def __init__(self, driver, clip=None):
        png = base64.b64decode(driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", **({"clip": clip} if clip else {})})["data"])
        size = subprocess.run(["convert", "png:-", "-format", "%w %h", "info:"], input=png, capture_output=True,
                              check=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.data = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png, capture_output=True,
                                   check=True).stdout

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])


@contextlib.contextmanager
def board_page(site, size, ratio):
    """The page in headless Chromium on a screen of size at a device pixel ratio, ready."""
    with served(site) as url, chromium() as driver:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": size[0], "height": size[1], "deviceScaleFactor": ratio, "mobile": False})
        driver.get(url)
        wait_ready(driver)
        yield driver


def check_screen_grid(driver, where):
    """The start-up picture on screen is the core's grid at the surface's
    ratio, pixel for pixel."""
    check_grid_picture(surface_ratio(driver), *screen_pixels(driver), 3, where + ", on screen")


def check_fill(driver, where):
    problems = fill_problems(placement(driver))
    assert not problems, f"{where}: " + "; ".join(problems)


def check_board(site, size, ratio, lesson):
    where = f"{size[0]}x{size[1]} at ratio {ratio}"
    with board_page(site, size, ratio) as driver:
        seen = placement(driver)
        assert seen["room"] == list(size), f"{where}: the room is {seen['room']}"
        check_fill(driver, where)
        # The window and the panel beside it take the board's height or width.
        block = [min(seen["window"][0], seen["panel"][0]), min(seen["window"][1], seen["panel"][1]),
                 max(seen["window"][0] + seen["window"][2], seen["panel"][0] + seen["panel"][2]),
                 max(seen["window"][1] + seen["window"][3], seen["panel"][1] + seen["panel"][3])]
        across = seen["bar"][3] > seen["bar"][2]  # the bar a column at the right
        room_width = size[0] - 2 * MARGIN - (BAR if across else 0)
        room_height = size[1] - 2 * MARGIN - (0 if across else BAR)
        # Less the window's own margin beside the panel: 16 pixels at its scale.
        slack = 16 * seen["window"][2] / WINDOW_SIZE[0]
        assert block[2] - block[0] >= room_width - slack or block[3] - block[1] >= room_height - slack, \
            f"{where}: the window {seen['window']} and the panel {seen['panel']} take neither the board's height nor width"
        check_screen_grid(driver, where)
        if lesson:
            press(driver, "y2xg")
            press(driver, "y-3/1xg")
            assert texts(driver)["label"] == LABEL_BOTH, f"{where}: canvas label {texts(driver)['label']!r}"
            check_curves(driver, surface_ratio(driver), [(2, is_blue), (-1 / 3, is_red)], where, "y2xg y-3/1xg")


def device_box(driver, selector):
    """An element's box (left, top, right, bottom) in device pixels."""
    return driver.execute_script("""
        const r = document.querySelector(arguments[0]).getBoundingClientRect(), d = devicePixelRatio;
        return [r.left * d, r.top * d, r.right * d, r.bottom * d];""", selector)


def check_focus_mark(site, size, ratio):
    where = f"{size[0]}x{size[1]} at ratio {ratio}"
    with board_page(site, size, ratio) as driver:
        scale = placement(driver)["window"][2] / WINDOW_SIZE[0]
        device_scale = scale * ratio
        narrowest = max(2, int(2 * device_scale))
        reach = int(6 * device_scale) + 2
        before = Screenshot(driver)
        # Clicked, 「グラフ」 does nothing at first and takes the focus: no mark.
        away = lambda: ActionChains(driver).move_to_element_with_offset(  # noqa: E731
            driver.find_element("css selector", "#window"), 0, 0).perform()
        press(driver, "g")
        away()
        assert focused_name(driver) == core_facts.key_name("g"), f"{where}: focus on {focused_name(driver)}"
        assert Screenshot(driver).data == before.data, f"{where}: a click changed the picture"
        # A click on the window's green: Tab goes on from there, to the surface first.
        # (Offsets from the window's centre, to the green left of the surface.)
        left, top, side, _ = core_facts.layout()["plot"]["box"]
        green = (left // 4 - WINDOW_SIZE[0] / 2, top + side * 5 // 8 - WINDOW_SIZE[1] / 2)
        ActionChains(driver).move_to_element_with_offset(driver.find_element("css selector", "#window"),
                                                         round(green[0] * scale), round(green[1] * scale)) \
            .click().perform()
        # After the surface, the first key Tab reaches.
        first_key = f"#key-{core_facts.facts()['focusOrder'][0]}"
        for selector, name in (("canvas", "the surface"), (first_key, "the first key")):
            driver.switch_to.active_element.send_keys(Keys.TAB)
            width, against = changed_band(before, Screenshot(driver), device_box(driver, selector), reach)
            assert width >= narrowest, f"{where}: the mark round {name} {width} pixels wide, not {narrowest}"
            assert against >= 3, f"{where}: the mark round {name} only {against:.2f}:1 against it"
        # A click again: the mark gone (the window drawn again where it was
        # may differ by a shade in the keys' antialiased edges, never by 3:1).
        press(driver, "g")
        away()
        width, _ = changed_band(before, Screenshot(driver), device_box(driver, first_key), reach)
        assert width == 0, f"{where}: a click after Tab left a mark {width} pixels wide"


@contextlib.contextmanager
def window_manager():
    """openbox on the display: a window made full screen fills it, and keys
    typed with xdotool reach the browser's own window."""
    said = tempfile.TemporaryFile(mode="w+")
    process = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=said)
    try:
        # Managing once it has taken the root window's selection.
        deadline = time.monotonic() + 30
        while subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                             text=True).stdout.find("window id") < 0:
            # Ended, or still not managing by the deadline: what it said tells why.
            if process.poll() is not None or time.monotonic() >= deadline:
                said.seek(0)
                raise AssertionError(f"openbox did not start (exit code {process.returncode}): {said.read()!r}")
            time.sleep(0.1)
        yield
    finally:
        process.terminate()
        process.wait()
        said.close()


def full_screen_state(driver):
    return driver.execute_script("""
        const control = document.getElementById('full-screen');
        return [!!document.fullscreenElement, control.getAttribute('aria-pressed'),
                [innerWidth, innerHeight], [screen.width, screen.height]];""")


def check_full_screen(site):
    where = "full screen"
    with window_manager(), served(site) as url, chromium(size=(1280, 720), headless=False) as driver:
        driver.get(url)
        wait_ready(driver)
        check_fill(driver, where + ", in a window")
        # Installed, the app opens filling the screen (or its window) too.
        display = driver.execute_async_script(
            "const done = arguments[0]; fetch('manifest.webmanifest').then((r) => r.json()).then((m) => done(m.display));")
        assert display == "fullscreen", f"{where}: the manifest's display is {display!r}"

        # After the window's keys in the Tab order, and a button with its
        # name and state in the accessibility tree.
        driver.execute_script("document.activeElement && document.activeElement.blur()")
        order = []
        for _ in range(1 + len(KEY_NAMES) + len(AFTER_KEYS)):
            driver.switch_to.active_element.send_keys(Keys.TAB)
            order.append(focused_name(driver))
        assert order == ["canvas"] + KEY_NAMES + AFTER_KEYS, f"{where}: focus order {order}"
        tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        control = [n for n in tree if not n.get("ignored") and n.get("name", {}).get("value") == FULL_SCREEN
                   and n["role"]["value"] == "button"]
        assert len(control) == 1, \
            f"{where}: the control in the accessibility tree: {control}"
        states = {p["name"]: p["value"].get("value") for p in control[0].get("properties", [])}
        assert states.get("pressed") == "false", f"{where}: the control's state {states}"

        # Pressed from the keyboard, it fills the screen.
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        state = wait_for(driver, "return !!document.fullscreenElement && innerWidth === screen.width"
                                 " && document.getElementById('full-screen').getAttribute('aria-pressed') === 'true'"
                                 " && [innerWidth, innerHeight]", f"{where}: full screen")
        wait_for(driver, f"return document.querySelector('canvas').width === Math.round({SIDE} * devicePixelRatio"
                         f" * document.getElementById('window').getBoundingClientRect().width / {WINDOW_SIZE[0]})",
                 f"{where}: the surface drawn for the screen")
        check_fill(driver, where + f", filling the {state[0]}x{state[1]} screen")
        check_screen_grid(driver, where)

        # Esc, typed on the browser's window, leaves it.
        subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "chromium", "windowactivate", "--sync",
                        "key", "Escape"], check=True, timeout=30)
        wait_for(driver, "return !document.fullscreenElement"
                         " && document.getElementById('full-screen').getAttribute('aria-pressed') === 'false'",
                 f"{where}: Esc leaving it")
        wait_for(driver, "return innerWidth < screen.width", f"{where}: the window back")
        deadline = time.monotonic() + 5
        while fill_problems(placement(driver)) and time.monotonic() < deadline:
            time.sleep(0.05)
        check_fill(driver, where + ", left")
        assert full_screen_state(driver)[:2] == [False, "false"], f"{where}: {full_screen_state(driver)}"


def main():
    site = sys.argv[1]
    checks = [(f"{w}x{h} at ratio {r}", lambda w=w, h=h, r=r: check_board(site, (w, h), r, lesson=w == 1920))
              for w, h in BOARDS for r in (1, 2)]
    checks.append(("full screen through the control, and Esc", lambda: check_full_screen(site)))
    # The window at its own size (the room it fills: the panel, its margin
    # and the bar beside it), at ratios 1 and 2, and on the board.
    checks += [(f"focus mark at {w}x{h}, ratio {r}", lambda w=w, h=h, r=r: check_focus_mark(site, (w, h), r))
               for w, h, r in ((*ROOM_OF_ITS_OWN, 1), (*ROOM_OF_ITS_OWN, 2), (1920, 1080, 1))]
    only = sys.argv[2:]  # names of checks, to run just those
    return run_checks([(name, check) for name, check in checks if not only or name in only])


if __name__ == "__main__":
    sys.exit(main())
