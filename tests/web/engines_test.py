#!/usr/bin/python3
"""The page's checks in one browser engine: Chromium, WebKitGTK (Safari's
engine) or Firefox ESR, each as Debian ships it. In each: the start-up
picture pixel by pixel at device pixel ratio 1 and 2 against the core's
mapping, the window filling a 1920 × 1080 board, a lesson with both colours and 「消す」, the focus order, a reload
offline after one visit, the site hosted in a sub-folder, the one-file
edition copied alone and opened from disk, index.html of a copied site
folder opened from disk, and the lesson panel beside the window on a
laptop and a phone upright (panel_checks.py).

    engines_test.py chromium|webkit|firefox SITE_DIR BUILD_DIR [CHECK_NAME ...]

WebKitGTK needs a display: run it under `xvfb-run -a`. Firefox's driver
(puppeteer-core, as tests/web/firefox/package-lock.json pins it) is
installed into BUILD_DIR/firefox-driver."""
import contextlib
import os
import shutil
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_runner import EngineLimit, run_checks  # noqa: E402
from chromium import served  # noqa: E402
from panel_checks import check_panel_in_room  # noqa: E402
from page_checks import (LABEL_BLUE, LABEL_BOTH, as_page, check_curves, check_focus_order,  # noqa: E402
                         check_grid, check_lesson, fill_problems, is_blue, is_red, placement, press,
                         surface_ratio, texts, wait_for)

ONE_FILE = "quarvelle.html"
IN_BROWSER_TEST = {"start-up picture and a lesson at ratio 1", "start-up picture and a lesson at ratio 2",
                   "focus order", "offline reload after one visit"}


def opener(engine, build):
    """engine → a function (scale) giving a context manager for a fresh page."""
    def through_selenium(browser):
        @contextlib.contextmanager
        def open_page(scale=1, size=(1000, 800)):
            with browser(scale=scale, size=size) as driver:
                yield as_page(driver)
        return open_page
    if engine == "chromium":
        from chromium import chromium
        return through_selenium(chromium)
    if engine == "webkit":
        from webkit import webkit
        return through_selenium(webkit)
    if engine == "firefox":
        from firefox import firefox, install_driver
        modules = install_driver(os.path.join(build, "firefox-driver"))
        return lambda scale=1, size=(1000, 800): firefox(modules, scale=scale, size=size)
    raise SystemExit(f"unknown engine {engine!r}: chromium, webkit or firefox")


def wait_started(page, where):
    """The core has taken over; a failure message shown instead fails at
    once, with its text."""
    state = wait_for(page, """
        const failure = document.getElementById('failure');
        if (failure && !failure.hidden) return ['failed', failure.textContent];
        const win = document.getElementById('window');
        return win && !win.hasAttribute('aria-busy') && document.querySelectorAll('button.key').length === 15
          && document.querySelector('canvas').width > 0 && ['started'];""", f"{where}: the core")
    assert state[0] == "started", f"{where}: the page failed: {state[1]!r}"


def check_two_colours(page, where):
    """A lesson with both colours, the curves checked against the formula."""
    press(page, "y2xg")
    press(page, "y-3/1xg")
    label = texts(page)["label"]
    assert label == LABEL_BOTH, f"{where}: canvas label {label!r}"
    check_curves(page, surface_ratio(page), [(2, is_blue), (-1 / 3, is_red)], where, "y2xg y-3/1xg")


def check_start_and_lesson(open_page, site, ratio):
    where = f"ratio {ratio}"
    with served(site) as url, open_page(ratio) as page:
        page.goto(url)
        wait_started(page, where)
        got = page.run("return devicePixelRatio")
        assert got == ratio, f"{where}: devicePixelRatio is {got}"
        check_grid(page, surface_ratio(page), where + ", start-up")
        check_lesson(page, surface_ratio(page), where)


def check_board(open_page, site, ratio):
    """On a 1920 × 1080 board the window fills its room, its surface on
    whole device pixels, the picture the core's grid at that scale."""
    where = f"1920x1080 at ratio {ratio}"
    with served(site) as url, open_page(ratio, (1920, 1080)) as page:
        page.goto(url)
        wait_started(page, where)
        problems = fill_problems(placement(page))
        assert not problems, f"{where}: " + "; ".join(problems)
        check_grid(page, surface_ratio(page), where)


def check_focus(open_page, site):
    with served(site) as url, open_page() as page:
        page.goto(url)
        wait_started(page, "focus order")
        check_focus_order(page, "focus order")


OFFLINE_READY = """
    if (!('serviceWorker' in navigator)) return ['none'];
    return navigator.serviceWorker.getRegistration().then(async (registration) => {
      if (!registration) return false;
      const active = registration.active;
      if (!active || active.state !== 'activated') return false;
      const page = await caches.match(registration.scope, {ignoreSearch: true});
      const files = JSON.parse(document.getElementById('first-frame').textContent).files;
      const core = await caches.match(new URL(files.wasm, registration.scope).href);
      return page && core && ['kept', registration.scope];
    });"""


def wait_offline_copy(page, where):
    """One visit has left an offline copy: the worker is active and its
    cache holds the page and its core. Gives the worker's scope."""
    state = wait_for(page, OFFLINE_READY, f"{where}: the worker's offline copy")
    if state[0] == "none":
        raise EngineLimit(f"{where}: no navigator.serviceWorker in this engine's page")
    return state[1]


def check_offline(open_page, site, folder=""):
    """One visit, the worker's copy kept, the server stopped: a reload comes
    whole from the copy and works."""
    where = f"offline{' in /' + folder if folder else ''}"
    root = tempfile.mkdtemp(prefix="quarvelle-offline-")
    try:
        # Copied with fresh times: a Last-Modified of long ago would let the
        # browser's HTTP cache, not the worker, bring the page back offline.
        shutil.copytree(site, os.path.join(root, folder), dirs_exist_ok=True, copy_function=shutil.copy)
        with open_page() as page:
            with served(root) as url:
                url += folder
                page.goto(url)
                wait_started(page, where + ", first visit")
                scope = wait_offline_copy(page, where)
                assert scope == url, f"{where}: worker's scope {scope}, want {url}"
            page.goto(url)
            wait_started(page, where + ", reloaded without the server")
            assert page.run("return navigator.serviceWorker.controller !== null"), \
                f"{where}: the reloaded page is not the worker's"
            check_grid(page, surface_ratio(page), where + ", start-up")
            press(page, "y2xg")
            assert texts(page)["label"] == LABEL_BLUE, f"{where}: keys do not work offline"
    finally:
        shutil.rmtree(root, ignore_errors=True)


def check_sub_folder(open_page, site):
    """The site copied into ROOT/school/maths/ and ROOT served: the page
    works at /school/maths/."""
    where = "sub-folder"
    root = tempfile.mkdtemp(prefix="quarvelle-root-")
    try:
        shutil.copytree(site, os.path.join(root, "school", "maths"))
        with served(root) as url, open_page() as page:
            page.goto(url + "school/maths/")
            wait_started(page, where)
            check_grid(page, surface_ratio(page), where + ", start-up")
            check_two_colours(page, where)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def file_url(path):
    return "file://" + urllib.parse.quote(os.path.abspath(path))


def check_one_file(open_page, site):
    """quarvelle.html copied alone into an empty folder, opened from disk."""
    where = "one-file edition from disk"
    edition = os.path.join(site, ONE_FILE)
    assert os.path.exists(edition), f"{where}: the build made no {ONE_FILE}"
    folder = tempfile.mkdtemp(prefix="quarvelle-alone-")
    try:
        shutil.copy(edition, folder)
        with open_page() as page:
            page.goto(file_url(os.path.join(folder, ONE_FILE)))
            wait_started(page, where)
            check_grid(page, surface_ratio(page), where + ", start-up")
            check_two_colours(page, where)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_index_from_disk(open_page, site):
    """index.html of a copied site folder, opened from disk (a USB stick)."""
    where = "index.html from disk"
    folder = tempfile.mkdtemp(prefix="quarvelle-stick-")
    try:
        shutil.copytree(site, folder, dirs_exist_ok=True)
        with open_page() as page:
            page.goto(file_url(os.path.join(folder, "index.html")))
            wait_started(page, where)
            check_grid(page, surface_ratio(page), where + ", start-up")
            check_two_colours(page, where)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_panel(open_page, site, size, ratio):
    with served(site) as url:
        check_panel_in_room(open_page, url, wait_started, size, ratio)


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    engine, site, build = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    open_page = opener(engine, build)
    checks = [
        ("start-up picture and a lesson at ratio 1", lambda: check_start_and_lesson(open_page, site, 1)),
        ("start-up picture and a lesson at ratio 2", lambda: check_start_and_lesson(open_page, site, 2)),
        ("filling a 1920 × 1080 board at ratio 1", lambda: check_board(open_page, site, 1)),
        ("filling a 1920 × 1080 board at ratio 2", lambda: check_board(open_page, site, 2)),
        ("focus order", lambda: check_focus(open_page, site)),
        ("offline reload after one visit", lambda: check_offline(open_page, site)),
        ("sub-folder hosting", lambda: check_sub_folder(open_page, site)),
        ("offline reload in a sub-folder", lambda: check_offline(open_page, site, "school/maths/")),
        ("the one-file edition from disk", lambda: check_one_file(open_page, site)),
        ("index.html of a copied site from disk", lambda: check_index_from_disk(open_page, site)),
        ("the lesson panel on a laptop", lambda: check_panel(open_page, site, (1280, 800), 1)),
        ("the lesson panel on a phone upright", lambda: check_panel(open_page, site, (390, 844), 3)),
    ]
    if engine == "chromium":
        # browser_test.py runs these in Chromium with more to them (the title,
        # the console, the origins asked, the worker's scope and a new build).
        checks = [c for c in checks if c[0] not in IN_BROWSER_TEST]
    only = sys.argv[4:]  # names of checks, to run just those
    return run_checks([(name, check) for name, check in checks if not only or name in only], prefix=f"{engine}: ")


if __name__ == "__main__":
    sys.exit(main())
