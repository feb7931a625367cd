#!/usr/bin/python3
"""The page as schools deploy and use it, in headless Chromium: a core left
half uploaded and then put right, a broken offline copy, several copies on
one server, a host that redirects the folder to its index.html, storage
too small for the offline copy, a page still arriving over slow Wi-Fi, two
fingers on two keys, a core that cannot be loaded for each of the usual
reasons (with the way out), no service worker to be had, and the one-file
edition asking nothing of any address.

    deploy_test.py SITE_DIR
"""
import contextlib
import json
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_runner import run_checks  # noqa: E402
from chromium import ROOT, chromium, requested_urls, served  # noqa: E402
from page_checks import (WAIT, Y2X, check_curves, check_grid, is_blue, press, check_stand_in, surface_ratio,  # noqa: E402
                         texts, wait_for, wait_ready, wait_shown)
from note_checks import check_note_readable, check_note_readable_on_screens, wait_note  # noqa: E402
from site_files import PATTERNS, build_file, scratch  # noqa: E402
import core_facts  # noqa: E402  (page_checks puts it on the path)

# The page's own words: the offline note's causes.
with open(os.path.join(ROOT, "src", "web", "page", "texts.json"), encoding="utf-8") as f:
    OFFLINE = json.load(f)["offline"]


def copy_site(site, folder):
    shutil.copytree(site, folder, dirs_exist_ok=True)
    return folder


def uncaught(driver):
    """Errors nobody caught, as the console reports them."""
    return [e["message"] for e in driver.get_log("browser") if "Uncaught" in e["message"]]


def run_async(driver, body, *args):
    """Runs a promise-returning body in the page (arguments[i] are the args)
    and gives its result."""
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        f"Promise.resolve().then(() => {{ {body} }}).then(done, (e) => done('error: ' + e));", *args)


def offline_copies(driver):
    """{cache name: whether it holds the core} for every cache of the origin."""
    return run_async(driver, """
        return caches.keys().then((names) => Promise.all(names.map((name) =>
          caches.open(name).then((cache) => cache.match(new URL(
            JSON.parse(document.getElementById('first-frame').textContent).files.wasm, name.split(' ')[1])))
            .then((core) => [name, !!core]))))
          .then(Object.fromEntries);""")


def worker_state(driver):
    return run_async(driver, """
        return navigator.serviceWorker.getRegistration().then((r) =>
          r ? {installing: !!r.installing, waiting: !!r.waiting, active: !!r.active} : null);""")


def wait_offline_copy(driver, url):
    """The worker of the page at url controls it and its copy is kept."""
    wait_for(driver, "return !!navigator.serviceWorker.controller", f"a worker for {url}")
    deadline = time.monotonic() + WAIT
    while not any(url in name and whole for name, whole in offline_copies(driver).items()):
        assert time.monotonic() < deadline, f"no offline copy for {url}: {offline_copies(driver)}"
        time.sleep(0.2)


def failure_state(driver):
    return driver.execute_script("""
        const f = document.getElementById('failure');
        const box = f.getBoundingClientRect();
        const shown = [...f.querySelectorAll('[data-reason]')].filter((p) => !p.hidden);
        const alert = f.querySelector('[role=alert]');
        return {
          shown: !f.hidden, stage: !document.getElementById('stage').hidden,
          reasons: shown.map((p) => p.dataset.reason),
          detail: f.querySelector('.detail').textContent,
          alert: !!alert && alert.contains(shown[0] || null),
          centre: [box.left + box.width / 2 - innerWidth / 2, box.top + box.height / 2 - innerHeight / 2],
          inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
          width: box.width,
          textPx: shown.length ? parseFloat(getComputedStyle(shown[0]).fontSize) : 0,
          again: [...f.querySelectorAll('button')].map((b) => [b.textContent, b.getBoundingClientRect().height > 0]),
        };""")


def wait_failure(driver):
    wait_for(driver, "return !document.getElementById('failure').hidden", "the failure message")
    return failure_state(driver)


def check_failure_shown(state, reason, where):
    """The message stands in the window's place, centred and legible, says
    the one reason, and offers 「もう一度」."""
    assert state["shown"] and not state["stage"], f"{where}: {state}"
    assert state["reasons"] == [reason], f"{where}: reasons {state['reasons']}, want {reason}"
    assert state["alert"], f"{where}: the message is not in an alert: {state}"
    assert all(abs(d) <= 2 for d in state["centre"]) and state["inside"], f"{where}: not centred and whole: {state}"
    assert state["width"] >= 300 and state["textPx"] >= 16, f"{where}: squeezed or small: {state}"
    assert state["again"] == [["もう一度", True]], f"{where}: way out {state['again']}"


def check_keys_work(driver, where):
    press(driver, "y2x")
    assert texts(driver)["cells"] == Y2X, f"{where}: keys give {texts(driver)['cells']}"


def check_half_uploaded_core(site):
    """A core cut short by an unfinished upload is never kept, and once the
    right file is on the server an ordinary reload takes it, also where the
    right file came within the same second as the cut one (which a server's
    Last-Modified, in whole seconds, cannot tell apart)."""
    where = "half-uploaded core"
    with scratch("quarvelle-deploy-") as root, chromium() as driver:
        copy = copy_site(site, os.path.join(root, "site"))
        core = build_file(site, "wasm")
        with open(os.path.join(site, core), "rb") as f:
            whole = f.read()
        with open(os.path.join(copy, core), "wb") as f:
            f.write(whole[:len(whole) // 2])
        second = int(time.time()) * 10**9
        os.utime(os.path.join(copy, core), ns=(second + 10**8, second + 10**8))
        with served(copy) as url:
            driver.get(url)
            check_failure_shown(wait_failure(driver), "server", where)
            # The worker tried to keep the site and found the core wrong.
            deadline = time.monotonic() + WAIT
            while (worker_state(driver) or {}).get("installing"):
                assert time.monotonic() < deadline, f"{where}: the worker never finished installing"
                time.sleep(0.2)
            state, copies = worker_state(driver), offline_copies(driver)
            assert not (state or {}).get("active"), f"{where}: a worker took over with a broken copy: {state}"
            assert not any(copies.values()), f"{where}: the broken core was kept: {copies}"

            with open(os.path.join(copy, core), "wb") as f:
                f.write(whole)
            os.utime(os.path.join(copy, core), ns=(second + 5 * 10**8, second + 5 * 10**8))
            driver.refresh()
            wait_ready(driver)
            check_keys_work(driver, where + ", after the upload was finished")
            wait_offline_copy(driver, url)
        assert not uncaught(driver), f"{where}: {uncaught(driver)}"


def check_upload_missing_a_file(site):
    """An upload that lacks a file the page does not need to start (the
    large icon, cut short): the page works, the worker keeps nothing, and the
    teacher reads beside the window that there is no offline copy and why.
    Once the file is whole, a reload makes the copy and the note goes."""
    where = "an upload short of one file"
    with scratch("quarvelle-deploy-") as root, chromium() as driver:
        copy = copy_site(site, os.path.join(root, "site"))
        icon = os.path.join(copy, "icon-512.png")
        with open(icon, "rb") as f:
            whole = f.read()
        with open(icon, "wb") as f:
            f.write(whole[:len(whole) // 2])
        with served(copy) as url:
            driver.get(url)
            wait_ready(driver)
            check_keys_work(driver, where)
            note = wait_for(driver, """
                const note = document.getElementById('offline-note');
                return !note.hidden && note.textContent;""", f"{where}: the note that there is no offline copy")
            assert note == OFFLINE["lead"] + OFFLINE["filesIncomplete"], f"{where}: the note says {note!r}"
            state, copies = worker_state(driver), offline_copies(driver)
            assert not (state or {}).get("active") and not any(copies.values()), \
                f"{where}: a copy was kept: {state} {copies}"

            with open(icon, "wb") as f:
                f.write(whole)
            driver.refresh()
            wait_ready(driver)
            wait_offline_copy(driver, url)
            assert driver.execute_script("return document.getElementById('offline-note').hidden"), \
                f"{where}: the note stays once the copy is kept"
        assert not uncaught(driver), f"{where}: {uncaught(driver)}"


def check_broken_offline_copy(site):
    """A worker's copy whose core will not start (kept by an older build) is
    dropped by the page, and the next ordinary reload comes from the server."""
    where = "broken offline copy"
    with served(site) as url, chromium() as driver:
        driver.get(url)
        wait_ready(driver)
        wait_offline_copy(driver, url)
        driver.refresh()
        wait_ready(driver)
        assert driver.execute_script("return !!navigator.serviceWorker.controller"), f"{where}: not controlled"
        run_async(driver, """
            return caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name).then((cache) =>
              cache.put(arguments[0], new Response(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1]),
                {headers: {'Content-Type': 'application/wasm'}}))))));""", build_file(site, "wasm"))
        driver.refresh()
        check_failure_shown(wait_failure(driver), "server", where)
        deadline = time.monotonic() + WAIT
        while worker_state(driver) is not None or any(offline_copies(driver).values()):
            assert time.monotonic() < deadline, \
                f"{where}: offline copy not dropped: {worker_state(driver)} {offline_copies(driver)}"
            time.sleep(0.2)
        driver.refresh()
        wait_ready(driver)
        check_keys_work(driver, where + ", reloaded")


def check_copies_on_one_server(site):
    """Identical copies in two folders and another build in a third all keep
    working offline; a new build in one folder replaces only that folder's
    copy."""
    where = "copies on one server"
    with scratch("quarvelle-deploy-") as root, chromium() as driver:
        folders = {name: copy_site(site, os.path.join(root, "school", name)) for name in ("a", "b", "c")}

        def rebuild(folder, name):
            worker = os.path.join(folder, "sw.js")
            with open(worker, encoding="utf-8") as f:
                text = f.read()
            version = text.split("const build = '", 1)[1].split("'", 1)[0]
            with open(worker, "w", encoding="utf-8") as f:
                f.write(text.replace(version, name))
        rebuild(folders["c"], "another0build000")

        with served(root) as url:
            pages = {name: f"{url}school/{name}/" for name in folders}
            for name, page in pages.items():
                driver.get(page)
                wait_ready(driver)
                wait_offline_copy(driver, page)
            first = offline_copies(driver)
            assert len(first) == 3 and all(first.values()), f"{where}: {first}"

            rebuild(folders["a"], "newer0build00000")
            driver.get(pages["a"])
            wait_ready(driver)
            run_async(driver, "return navigator.serviceWorker.getRegistration().then((r) => r.update())")
            # Only a/'s older copy goes.
            kept = sorted([n for n in first if pages["a"] not in n] + [f"quarvelle {pages['a']} newer0build00000"])
            # Mostly within seconds; once, on a loaded machine, 37 s.
            deadline = time.monotonic() + WAIT
            while sorted(offline_copies(driver)) != kept:
                assert time.monotonic() < deadline, \
                    f"{where}: after a new build in a/: {sorted(offline_copies(driver))}, want {kept}"
                time.sleep(0.2)

        # The server is gone: every copy still comes, whole, and works.
        for name, page in pages.items():
            driver.get(page)
            wait_ready(driver)
            check_keys_work(driver, f"{where}, {name}/ offline")


def check_folder_redirected(site):
    """A host that answers the folder (the installed app's start address)
    with 302 to its index.html: the worker keeps the final answer, not the
    redirect, and every later visit of the folder or its page works, online
    and offline."""
    where = "the folder redirected to its index.html"
    with scratch("quarvelle-deploy-") as root, chromium() as driver:
        copy_site(site, os.path.join(root, "site"))
        with served(root, faults=["folder-to-index"]) as url:
            folder = url + "site/"
            driver.get(folder)
            wait_ready(driver)
            assert driver.current_url == folder + "index.html", f"{where}: not redirected: {driver.current_url}"
            wait_offline_copy(driver, folder)
            kept = run_async(driver, """return caches.match(arguments[0]).then((kept) =>
                kept && {redirected: kept.redirected, status: kept.status});""", folder)
            assert kept == {"redirected": False, "status": 200}, f"{where}: the folder kept as {kept}"
            for visit in ("second", "third"):
                driver.get(folder)
                wait_ready(driver)
                check_keys_work(driver, f"{where}, {visit} visit")
        # The server is gone.
        for visit, page in [("second", folder), ("third", folder), ("of the page", folder + "index.html")]:
            driver.get(page)
            wait_ready(driver)
            check_keys_work(driver, f"{where}, {visit} visit offline")
        assert not uncaught(driver), f"{where}: {uncaught(driver)}"


def check_storage_full(site):
    """The origin's storage quota too small for the offline copy: the page
    works, and the note says the storage is full, not that the server's
    files are wrong; readable on a laptop, a board and a phone. Storage
    refused (cookies blocked): the note says that."""
    where = "storage too small"
    with served(site) as url, chromium() as driver:
        driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": url.rstrip("/"), "quotaSize": 4096})
        driver.get(url)
        wait_ready(driver)
        check_keys_work(driver, where)
        note = wait_note(driver, where)
        assert note == OFFLINE["lead"] + OFFLINE["storageFull"], f"{where}: the note says {note!r}"
        assert not any(offline_copies(driver).values()), f"{where}: a copy was kept: {offline_copies(driver)}"
        check_note_readable_on_screens(driver, where)
        assert not uncaught(driver), f"{where}: {uncaught(driver)}"
    where = "storage refused (cookies blocked)"
    with served(site) as url, chromium(browser_prefs={"profile.default_content_setting_values.cookies": 2}) as driver:
        driver.get(url)
        wait_ready(driver)
        check_keys_work(driver, where)
        note = wait_note(driver, where)
        assert note == OFFLINE["lead"] + OFFLINE["storageRefused"], f"{where}: the note says {note!r}"
        check_note_readable(driver, where)


# How many of the elements are seen: laid out and not hidden.
SEEN = """
    const seen = (selector) => [...document.querySelectorAll(selector)]
      .filter((e) => e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden').length;"""


def check_page_still_arriving(site):
    """While the page is still arriving no key is seen that nothing listens
    to, and the window appears with its grid drawn."""
    where = "page still arriving"
    with served(site, faults=["pause:5"]) as url, chromium(page_load_strategy="none") as driver:
        driver.get(url)
        wait_for(driver, "return document.querySelectorAll('button.key').length === 15", "the keys' markup")
        seen = driver.execute_script(SEEN + "return seen('button.key, canvas');")
        not_yet = driver.execute_script("return !document.getElementById('first-frame')")
        assert not_yet, f"{where}: the page arrived before it could be looked at"
        assert seen == 0, f"{where}: {seen} keys or the surface seen before anything listens to them"
        # A page merely slow to arrive is not said to be broken.
        assert driver.execute_script(SEEN + "return seen('#not-started')") == 0, \
            f"{where}: the message for a page whose script never runs is seen while it arrives"
        wait_for(driver, SEEN + "return seen('button.key') === 15", "the window")
        # Seen with its grid: the markup's drawing, or already the canvas over it.
        assert driver.execute_script(SEEN + "return seen('.stand-in') + !document.querySelector('.stand-in')") == 1, \
            f"{where}: the window seen without its picture"
        wait_shown(driver)
        check_stand_in(driver, where + ", first seen")
        wait_ready(driver)
        check_keys_work(driver, where)


def touch(driver, kind, points):
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})


def key_centre(driver, letter):
    """The centre of the key of a script letter, as the page shows it."""
    position = core_facts.tab_position(core_facts.key_numbers(letter)[0])
    return tuple(driver.execute_script("""
        const r = document.querySelectorAll('button.key')[arguments[0] - 1].getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];""", position))


def check_touch(site):
    """Each finger that lifts on the key it landed on presses it once, also
    with two fingers down on two keys; a finger that slides off presses
    nothing."""
    where = "touch"
    with served(site) as url, chromium() as driver:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        driver.get(url)
        wait_ready(driver)

        def tap(n):
            point = key_centre(driver, n)
            touch(driver, "touchStart", [(0, point)])
            touch(driver, "touchEnd", [])

        # Two pupils: ｙ= and ２ down together, then lifted.
        y, two = key_centre(driver, "y"), key_centre(driver, "2")
        touch(driver, "touchStart", [(0, y)])
        touch(driver, "touchStart", [(0, y), (1, two)])
        touch(driver, "touchEnd", [])
        assert texts(driver)["cells"] == [" ｙ = ", "2"], f"{where}: two fingers gave {texts(driver)['cells']}"

        # A finger that slides off ３ onto the surface presses nothing.
        three = key_centre(driver, "3")
        touch(driver, "touchStart", [(0, three)])
        touch(driver, "touchMove", [(0, (200, 200))])
        touch(driver, "touchEnd", [])
        assert texts(driver)["cells"] == [" ｙ = ", "2"], f"{where}: sliding off gave {texts(driver)['cells']}"

        # A click right after a tap on the same key is a press of its own
        # (a teacher's mouse after a pupil's finger): ｙ= starts afresh.
        tap("y")
        tap("2")
        press(driver, "y")
        assert texts(driver)["cells"] == [" ｙ = "], f"{where}: a click after a tap gave {texts(driver)['cells']}"
        press(driver, "2")

        # One tap is one press: グラフ tapped once draws once, as a click does.
        tap("x")
        tap("g")
        time.sleep(0.5)  # any click the browser adds for the taps has come
        tapped = texts(driver)
        press(driver, "cy2xg")
        clicked = texts(driver)
        assert tapped == clicked, f"{where}: tapped {tapped}, clicked {clicked}"
        check_curves(driver, surface_ratio(driver), [(2, is_blue)], where, "cy2xg")
        assert not uncaught(driver), f"{where}: {uncaught(driver)}"


def check_core_not_loaded(site):
    """For each usual reason the core cannot be loaded the message says that
    reason; where the server does not know .wasm the core still loads; and
    「もう一度」 tries again without a reload."""
    where = "core not loaded"
    with scratch("quarvelle-deploy-") as root:
        broken = copy_site(site, os.path.join(root, "broken"))
        with open(os.path.join(broken, build_file(site, "wasm")), "wb") as f:
            f.write(b"<html>Not Found</html>")
        # The page with its script and style, without its core.
        alone = os.path.join(root, "alone")
        os.mkdir(alone)
        for name in ("index.html", build_file(site, "script"), build_file(site, "style")):
            shutil.copy(os.path.join(site, name), alone)
        cases = [
            # (what, folder, faults, blocked, reason or None where it works)
            ("no .wasm on the server", site, [f"missing:{PATTERNS['wasm']}"], [], "server"),
            ("no loader on the server", site, [f"missing:{PATTERNS['loader']}"], [], "server"),
            ("an error page for the core", broken, [], [], "server"),
            (".wasm sent as application/octet-stream", site, [f"type:{PATTERNS['wasm']}:application/octet-stream"], [],
             None),
            ("no network", site, [], ["*" + PATTERNS["wasm"]], "network"),
            ("the page without its core, from disk", alone, None, [], "disk"),
        ]
        for what, folder, faults, blocked, reason in cases:
            here = f"{where}, {what}"
            with contextlib.ExitStack() as stack:
                driver = stack.enter_context(chromium())
                if faults is None:
                    url = "file://" + os.path.join(folder, "index.html")
                else:
                    url = stack.enter_context(served(folder, faults=faults))
                if blocked:
                    driver.execute_cdp_cmd("Network.enable", {})
                    driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": blocked})
                driver.get(url)
                if reason is None:
                    wait_ready(driver)
                    check_keys_work(driver, here)
                else:
                    check_failure_shown(wait_failure(driver), reason, here)
                    detail = failure_state(driver)["detail"]
                    assert "quarvelle" in detail, f"{here}: the detail names no file: {detail!r}"
                if blocked:
                    # The network is back: 「もう一度」 loads the core in the same page.
                    driver.execute_script("window.samePage = true")
                    driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
                    driver.execute_script("document.querySelector('#failure button').click()")
                    wait_ready(driver)
                    assert driver.execute_script("return window.samePage === true"), f"{here}: the page was reloaded"
                    check_keys_work(driver, here + ", again")
                assert not uncaught(driver), f"{here}: {uncaught(driver)}"


def check_without_worker(site):
    """Where no service worker can be had (plain http to a named host, or a
    server without the worker's file) the page works and nothing is left
    uncaught."""
    where = "without a worker"
    with served(site) as url, chromium(flags=["--host-resolver-rules=MAP school.test 127.0.0.1"]) as driver:
        driver.get(url.replace("127.0.0.1", "school.test"))
        wait_ready(driver)
        assert driver.execute_script("return !isSecureContext && !navigator.serviceWorker"), \
            f"{where}: plain http is taken as secure here"
        check_keys_work(driver, where + ", plain http")
        time.sleep(1)
        assert not uncaught(driver), f"{where}, plain http: {uncaught(driver)}"
    with served(site, faults=["missing:sw.js"]) as url, chromium() as driver:
        driver.get(url)
        wait_ready(driver)
        check_keys_work(driver, where + ", no sw.js")
        time.sleep(2)
        assert not uncaught(driver), f"{where}, no sw.js: {uncaught(driver)}"


def check_one_file_asks_nothing(site):
    """The one-file edition, served, asks for nothing but itself."""
    where = "one-file edition"
    with scratch("quarvelle-deploy-") as root:
        shutil.copy(os.path.join(site, "quarvelle.html"), root)
        with served(root) as url, chromium(network_log=True) as driver:
            driver.get_log("performance")
            page = url + "quarvelle.html"
            driver.get(page)
            wait_ready(driver)
            check_keys_work(driver, where)
            time.sleep(1)
            requested = requested_urls(driver, url)
            assert requested == [page], f"{where}: requested {requested}"
            assert not uncaught(driver), f"{where}: {uncaught(driver)}"


def main():
    site = sys.argv[1]
    checks = [
        ("a half-uploaded core, then put right", check_half_uploaded_core),
        ("an upload short of a file: no offline copy, and the note says why", check_upload_missing_a_file),
        ("a broken offline copy is dropped", check_broken_offline_copy),
        ("copies in three folders of one server", check_copies_on_one_server),
        ("a host that redirects the folder to its index.html", check_folder_redirected),
        ("storage too small for the offline copy: the note says so, readably", check_storage_full),
        ("a page still arriving", check_page_still_arriving),
        ("two fingers, a slide off, one tap one press", check_touch),
        ("the core not loaded, for each reason, and 「もう一度」", check_core_not_loaded),
        ("no service worker to be had", check_without_worker),
        ("the one-file edition asks nothing of any address", check_one_file_asks_nothing),
    ]
    only = sys.argv[2:]  # names of check functions, to run just those
    return run_checks([(name, lambda check=check: check(site)) for name, check in checks
                       if not only or check.__name__ in only])


if __name__ == "__main__":
    sys.exit(main())
