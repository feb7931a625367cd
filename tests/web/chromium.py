"""Debian's chromium, headless, driven by Debian's chromedriver, and the page
served on 127.0.0.1 on a free port: shared by the browser test and the web
benchmark. Nothing is downloaded; every browser gets a fresh profile."""
import contextlib
import json
import os
import shutil
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(ROOT, "src", "web", "serve.py")
SERVE_FAULTY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "serve_faulty.py")


@contextlib.contextmanager
def served(folder, port=0, hold=None, faults=()):
    """Serves the folder (on a free port unless one is given); yields its
    URL. hold=(file, gate) holds that file back until the file gate exists; faults are
    those of serve_faulty.py. The server is stopped on leaving."""
    faults = [*faults, *([f"hold:{hold[0]}:{hold[1]}"] if hold else [])]
    command = ["/usr/bin/python3", SERVE_FAULTY if faults else SERVE, folder, str(port), *faults]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    try:
        url = process.stdout.readline().strip()
        if not url.startswith("http://127.0.0.1:"):
            raise RuntimeError(f"the server did not start: {url!r}")
        yield url
    finally:
        stop(process)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@contextlib.contextmanager
def chromium(scale=1, size=(1000, 800), network_log=False, flags=(), page_load_strategy="normal",
             browser_prefs=None, headless=True):
    """A fresh headless chromium at the given device scale factor, with any
    further command-line flags; page_load_strategy="none" lets a test look
    at a page still arriving; browser_prefs as a user's settings would set
    them (e.g. {"webkit.webprefs.minimum_font_size": 24}). headless=False
    for what only the browser's own window does (Esc leaving full screen):
    it then needs a display (xvfb-run)."""
    profile = tempfile.mkdtemp(prefix="quarvelle-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    options.page_load_strategy = page_load_strategy
    if browser_prefs:
        options.add_experimental_option("prefs", browser_prefs)
    for flag in ["--headless=new"] * headless + ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-default-apps", "--disable-extensions", "--no-default-browser-check",
                 "--disable-dev-shm-usage", f"--force-device-scale-factor={scale}",
                 f"--window-size={size[0]},{size[1]}", f"--user-data-dir={profile}", *flags]:
        options.add_argument(flag)
    prefs = {"browser": "ALL"}
    if network_log:
        prefs["performance"] = "ALL"
    options.set_capability("goog:loggingPrefs", prefs)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(60)
    driver.set_script_timeout(60)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def canvas_pixels(driver):
    """The canvas's backing store: (width, height, bytes of RGBA rows)."""
    from page_checks import as_page, canvas_pixels as read
    return read(as_page(driver))


def requested_urls(driver, url):
    """The addresses that the page at url (or its worker) asked for, as the
    performance log of a chromium(network_log=True) saw them."""
    requested = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent" \
                and message["params"].get("documentURL", "").startswith(url):
            requested.append(message["params"]["request"]["url"])
    return requested
