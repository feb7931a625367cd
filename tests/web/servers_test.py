#!/usr/bin/python3
"""The page from servers that get in its way, in headless Chromium, each
through the test server with faults: a security policy header of its own
(`default-src 'self'`, `script-src 'self'`, and the one the message asks
for), the one-file edition under such a header, index.html cut short,
`.js` sent as text/plain, plain http with a one-year cache rule across an
update, an update copied file by file in both orders, a page opened while
an update replaces its files, and a loader that does not fit its core, then
put right, and 「もう一度」. Each ends in a working page of one build or a
clear message: never a blank page, never a mixed pair.

    servers_test.py SITE_DIR [CHECK_NAME ...]
"""
import json
import os
import shutil
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_runner import run_checks  # noqa: E402
from chromium import chromium, served  # noqa: E402
from note_checks import check_note_readable_on_screens  # noqa: E402
from page_checks import (WAIT, Y2X, fill_problems, placement, press, texts, wait_for,  # noqa: E402
                         wait_ready)
from site_files import PATTERNS, build_mark, scratch  # noqa: E402

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "web", "page", "texts.json"),
          encoding="utf-8") as _f:
    PAGE_TEXTS = json.load(_f)

YEAR = 365 * 24 * 3600
PLAIN_HTTP = ["--host-resolver-rules=MAP school.test 127.0.0.1"]

STATE = """
    const seen = (e) => !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const failure = document.getElementById('failure');
    const shown = failure ? [...failure.querySelectorAll('[data-reason]')].filter((p) => !p.hidden) : [];
    const win = document.getElementById('window');
    const mark = document.querySelector('meta[name=quarvelle-build]');
    return {
      started: !!win && !win.hasAttribute('aria-busy') && seen(win),
      failure: seen(failure) ? shown.map((p) => p.dataset.reason) : null,
      failureText: seen(failure) ? failure.textContent : '',
      notStarted: seen(document.getElementById('not-started'))
        ? document.getElementById('not-started').textContent : null,
      build: mark && mark.content,
      files: performance.getEntriesByType('resource').map((e) => e.name.split('/').pop().split('?')[0])
        .filter((name) => /^(quarvelle|page)-[0-9a-f]{16}\\./.test(name)),
      note: document.getElementById('offline-note') && !document.getElementById('offline-note').hidden
        ? document.getElementById('offline-note').textContent : null,
    };"""


def state(driver):
    return driver.execute_script(STATE)


def wait_outcome(driver, where, timeout=60):
    """Waits for the page to start, show its failure, or show the message
    of a page whose script never ran; gives its state."""
    deadline = time.monotonic() + timeout
    while True:
        seen = state(driver)
        if seen["started"] or seen["failure"] or seen["notStarted"]:
            return seen
        assert time.monotonic() < deadline, f"{where}: neither started nor said why: {seen}"
        time.sleep(0.1)


def check_one_build(seen, where):
    """Every build-named file the page loaded is of the page's own build."""
    foreign = [name for name in seen["files"] if seen["build"] not in name]
    assert seen["build"] and not foreign, f"{where}: page of build {seen['build']} loaded {foreign}"


def check_works(driver, where, build=None):
    wait_ready(driver)
    press(driver, "cy2x")
    assert texts(driver)["cells"] == Y2X, f"{where}: keys give {texts(driver)['cells']}"
    seen = state(driver)
    check_one_build(seen, where)
    if build:
        assert seen["build"] == build, f"{where}: build {seen['build']}, want {build}"
    return seen


def another_build(site, folder, mark):
    """The site as a build of its own: the same files under another build
    mark, written into folder. Gives the mark."""
    old = build_mark(site)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(site):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        if name in ("index.html", "quarvelle.html", "sw.js"):
            data = data.replace(old.encode(), mark.encode())
        with open(os.path.join(folder, name.replace(old, mark)), "wb") as f:
            f.write(data)
    return mark


def build_files(folder):
    return sorted(name for name in os.listdir(folder) if name.startswith(("quarvelle-", "page-")))


def check_policy_headers(site):
    """A server's own policy header: without 'wasm-unsafe-eval' the page
    says to add it; with it, the page works."""
    for policy, works in [("default-src 'self'", False), ("script-src 'self'", False),
                          ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'", True)]:
        where = f"header {policy}"
        with served(site, faults=[f"policy:{policy}"]) as url, chromium() as driver:
            driver.get(url)
            if works:
                check_works(driver, where)
                continue
            seen = wait_outcome(driver, where)
            assert seen["failure"] == ["policy"], f"{where}: {seen}"
            assert "'wasm-unsafe-eval'" in seen["failureText"], f"{where}: the directive is not named: {seen}"


def check_one_file_under_policy(site):
    """The one-file edition from a server whose policy blocks its inline
    script: its own message says so, in the window's place."""
    where = "one-file edition under default-src 'self'"
    with scratch("quarvelle-servers-") as root:
        shutil.copy(os.path.join(site, "quarvelle.html"), root)
        with served(root, faults=["policy:default-src 'self'"]) as url, chromium() as driver:
            driver.get(url + "quarvelle.html")
            seen = wait_outcome(driver, where)
            # The one-file edition's own words (the page's texts), not the site's.
            own = PAGE_TEXTS["notStarted"]["oneFile"][0]
            assert seen["notStarted"] and "Content-Security-Policy" in seen["notStarted"] \
                and own in seen["notStarted"], f"{where}: {seen}"
            assert not seen["started"], f"{where}: {seen}"


def check_cut_short(site):
    """index.html without its last 27 bytes (an interrupted upload): the
    message that the page's script did not run, saying what to check."""
    where = "index.html cut short"
    with served(site, faults=["cut:index.html:27"]) as url, chromium() as driver:
        driver.get(url)
        seen = wait_outcome(driver, where)
        assert seen["notStarted"] and "アップロード" in seen["notStarted"] \
            and "Content-Security-Policy" in seen["notStarted"], f"{where}: {seen}"
        assert not seen["started"], f"{where}: {seen}"


def check_scripts_as_text(site):
    """Every .js sent as text/plain: the page works; the worker is refused,
    and a note beside the window says so, readable on a laptop, a board and
    phones, also at a 24-px minimum font size, the window still filling its
    room."""
    for prefs in (None, {"webkit.webprefs.minimum_font_size": 24}):
        where = ".js as text/plain" + (", a 24-px minimum font size" if prefs else "")
        with served(site, faults=["type:*.js:text/plain"]) as url, chromium(browser_prefs=prefs) as driver:
            driver.get(url)
            check_works(driver, where)
            wait_for(driver, "return !document.getElementById('offline-note').hidden", f"{where}: the note")
            note = state(driver)["note"]
            assert note.startswith("オフラインでは使えません：") and "sw.js" in note and "text/plain" in note, \
                f"{where}: note {note!r}"
            problems = fill_problems(placement(driver))
            assert not problems, f"{where}: " + "; ".join(problems)
            # The longest of the notes, readable even in a phone's narrow bar.
            check_note_readable_on_screens(driver, where)
            problems = fill_problems(placement(driver))
            assert not problems, f"{where}, on the last screen: " + "; ".join(problems)


def check_plain_http_update(site):
    """Plain http (no worker: the note says why) with a one-year cache rule:
    after an update on the server, the page kept by the browser finds it is
    older and loads the new build, once."""
    where = "plain http, a year's cache, an update"
    with scratch("quarvelle-servers-") as root:
        folder = os.path.join(root, "site")
        shutil.copytree(site, folder)
        with served(folder, faults=[f"cache:{YEAR}"]) as url, chromium(flags=PLAIN_HTTP) as driver:
            page = url.replace("127.0.0.1", "school.test")
            driver.get(page)
            first = check_works(driver, where + ", first visit")
            wait_for(driver, "return !document.getElementById('offline-note').hidden", f"{where}: the note")
            assert "https" in state(driver)["note"], f"{where}: note {state(driver)['note']!r}"

            shutil.rmtree(folder)
            new = another_build(site, folder, "0123456789abcdef")
            driver.get(page)
            wait_for(driver, f"return document.querySelector('meta[name=quarvelle-build]').content === '{new}'",
                     f"{where}: the new build")
            seen = check_works(driver, where + ", after the update", new)
            assert seen["build"] != first["build"]
            # Once: the page stays.
            driver.execute_script("window.stayed = true")
            time.sleep(2)  # any further reload would have begun by now
            assert driver.execute_script("return window.stayed === true"), f"{where}: reloaded again"


def check_file_by_file(site):
    """An update copied file by file, page first or page last: each visit
    in between is a working page of one build or the clear message, and
    「もう一度」 once the copy is done gives the new build."""
    with scratch("quarvelle-servers-") as root:
        new_site = os.path.join(root, "new")
        new = another_build(site, new_site, "fedcba9876543210")
        for page_first in (True, False):
            where = f"file by file, page {'first' if page_first else 'last'}"
            folder = os.path.join(root, "page-first" if page_first else "page-last")
            shutil.copytree(site, folder)
            # The files that differ between the builds; no worker (plain
            # http), which would keep the old build until its own update.
            names = sorted(["index.html"] + build_files(new_site), key=lambda n: (n != "index.html") == page_first)
            with served(folder) as url, chromium(flags=PLAIN_HTTP) as driver:
                url = url.replace("127.0.0.1", "school.test")
                for count in range(len(names) + 1):
                    driver.get(url)
                    seen = wait_outcome(driver, f"{where}, {count} copied")
                    check_one_build(seen, f"{where}, {count} copied")
                    if not seen["started"]:
                        assert seen["failure"] == ["server"] or seen["notStarted"], f"{where}, {count} copied: {seen}"
                    if count < len(names):
                        shutil.copy(os.path.join(new_site, names[count]), folder)
                # Copied: 「もう一度」 (where the page failed) or a reload gives the new build.
                if state(driver)["failure"]:
                    driver.execute_script("document.querySelector('#failure button').click()")
                else:
                    driver.get(url)
                check_works(driver, where + ", done", new)


def check_update_while_opening(site):
    """A page opened as an update replaces the folder (the old build's core
    gone before the page asks for it): it loads the new build once."""
    where = "update while the page opens"
    with scratch("quarvelle-servers-") as root:
        folder = os.path.join(root, "site")
        shutil.copytree(site, folder)
        staged = os.path.join(root, "staged")
        new = another_build(site, staged, "00112233aabbccdd")

        gate = os.path.join(root, "updated")

        def update():
            # Once the page has asked for its core: its page and script are
            # the old build's, its core is gone by the time it is sent.
            deadline = time.monotonic() + WAIT
            while not os.path.exists(gate + ".asked") and time.monotonic() < deadline:
                time.sleep(0.05)
            shutil.rmtree(folder)
            shutil.copytree(staged, folder)
            open(gate, "w").close()  # the core asked for may go now
        with served(folder, hold=(PATTERNS["wasm"], gate)) as url, chromium() as driver:
            updating = threading.Thread(target=update)
            updating.start()
            driver.get(url)
            updating.join()
            wait_for(driver, f"return document.querySelector('meta[name=quarvelle-build]').content === '{new}'",
                     f"{where}: the new build")
            check_works(driver, where, new)


def check_loader_put_right(site):
    """A loader that does not fit its core: the message, then the right
    loader put on the server and 「もう一度」: the page works."""
    where = "a loader that does not fit"
    with scratch("quarvelle-servers-") as root:
        folder = os.path.join(root, "site")
        shutil.copytree(site, folder)
        loader = os.path.join(folder, next(n for n in build_files(folder) if n.endswith(".js")
                                           and n.startswith("quarvelle-") and not n.endswith(".wasm.js")))
        shutil.move(loader, loader + ".right")
        with open(loader, "w", encoding="utf-8") as f:
            f.write("self.createQuarvelle = () => { throw new Error('a loader of another core'); };\n")
        with served(folder) as url, chromium() as driver:
            driver.get(url)
            seen = wait_outcome(driver, where)
            assert seen["failure"] == ["server"] and "do not fit" in seen["failureText"], f"{where}: {seen}"
            shutil.move(loader + ".right", loader)
            # This failure is put right by a fresh page: until the reload has
            # come, the old page still shows its message.
            driver.execute_script("window.beforeRetry = true;"
                                  " document.querySelector('#failure button').click()")
            wait_for(driver, "return !window.beforeRetry", f"{where}: a fresh page")
            check_works(driver, where + ", put right")


def main():
    site = sys.argv[1]
    checks = [
        ("a server's policy header", check_policy_headers),
        ("the one-file edition under a policy header", check_one_file_under_policy),
        ("index.html cut short", check_cut_short),
        (".js sent as text/plain", check_scripts_as_text),
        ("plain http with a year's cache, across an update", check_plain_http_update),
        ("an update copied file by file, in both orders", check_file_by_file),
        ("a page opened while an update replaces its files", check_update_while_opening),
        ("a loader that does not fit, put right, 「もう一度」", check_loader_put_right),
    ]
    only = sys.argv[2:]
    return run_checks([(name, lambda check=check: check(site)) for name, check in checks
                       if not only or check.__name__ in only])


if __name__ == "__main__":
    sys.exit(main())
