"""Firefox ESR (Debian's firefox-esr, headless) for the page checks: Debian
has no geckodriver, so firefox_bridge.js drives it over WebDriver BiDi with
puppeteer-core, pinned in firefox/package-lock.json and installed by npm ci
into a build folder. No browser is downloaded: puppeteer-core fetches none,
install scripts are not run, and PUPPETEER_SKIP_DOWNLOAD says so anyway.
The device pixel ratio is Firefox's layout.css.devPixelsPerPx."""
import contextlib
import json
import os
import select
import signal
import subprocess
import time

from npm_locked import install_locked

HERE = os.path.dirname(os.path.abspath(__file__))
LOCKED = os.path.join(HERE, "firefox")
BRIDGE = os.path.join(HERE, "firefox_bridge.js")
ANSWER_WAIT = 150  # seconds; the bridge's own time limits are shorter


def install_driver(folder):
    """puppeteer-core as the lock file pins it, in folder/node_modules.
    Gives the modules' folder."""
    return install_locked(LOCKED, folder, "puppeteer-core", {"PUPPETEER_SKIP_DOWNLOAD": "1"})


class FirefoxPage:
    """The page interface of page_checks.py, on the bridge."""

    def __init__(self, process):
        self.process = process

    def command(self, op, **fields):
        self.process.stdin.write(json.dumps({"op": op, **fields}) + "\n")
        self.process.stdin.flush()
        return self.answer(f"{op} {fields}"[:200])

    def answer(self, what):
        ready, _, _ = select.select([self.process.stdout], [], [], ANSWER_WAIT)
        if not ready:
            raise TimeoutError(f"firefox: no answer to {what} within {ANSWER_WAIT} s")
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f"firefox: the bridge ended while doing {what}")
        message = json.loads(line)
        if "error" in message:
            raise RuntimeError(f"firefox: {what}: {message['error']}")
        return message["ok"]

    def run(self, script, *args):
        return self.command("evaluate", script=script, args=list(args))

    def goto(self, url):
        self.command("goto", url=url)

    def click_key(self, n):
        self.command("click", n=n)

    def tab(self):
        self.command("key", name="Tab")

    def accessible_counts(self, within, queries):
        return self.command("accessibleCounts", within=within, queries=queries)

    def set_viewport(self, width, height):
        self.command("viewport", width=width, height=height)


@contextlib.contextmanager
def firefox(modules, scale=1, size=(1000, 800), prefs=None):
    """A fresh headless firefox-esr at the given device pixel ratio."""
    settings = {"ratio": scale, "width": size[0], "height": size[1], "prefs": prefs or {}}
    environment = {**os.environ, "PUPPETEER_SKIP_DOWNLOAD": "1", "MOZ_CRASHREPORTER_DISABLE": "1"}
    # Its own process group: whatever the browser leaves behind goes with it.
    process = subprocess.Popen(["node", BRIDGE, modules, json.dumps(settings)], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True, env=environment, start_new_session=True)
    page = FirefoxPage(process)
    try:
        page.answer("start")
        yield page
    finally:
        stop(process)


def stop(process):
    try:
        if process.poll() is None:
            process.stdin.write(json.dumps({"op": "close"}) + "\n")
            process.stdin.close()
            process.wait(timeout=30)
    except (OSError, subprocess.TimeoutExpired, ValueError):
        pass
    # The browser's own processes, should any outlive the bridge.
    with contextlib.suppress(ProcessLookupError, PermissionError):
        os.killpg(process.pid, signal.SIGTERM)
        # Given until the group is gone, then killed.
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            process.poll()
            os.killpg(process.pid, 0)
            time.sleep(0.05)
        os.killpg(process.pid, signal.SIGKILL)
    if process.poll() is None:
        process.wait()
