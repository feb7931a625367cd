"""WebKitGTK, Safari's engine: Debian's MiniBrowser in automation mode driven
by Debian's WebKitWebDriver through selenium. It needs a display: run under
`xvfb-run -a`. The device pixel ratio is GTK's window scale (GDK_SCALE), set
in the driver's environment, which MiniBrowser inherits."""
import contextlib
import glob
import os

from selenium.webdriver.remote.webdriver import WebDriver
from selenium.webdriver.webkitgtk.options import Options
from selenium.webdriver.webkitgtk.service import Service

DRIVER = "/usr/bin/WebKitWebDriver"


def minibrowser():
    """MiniBrowser lies in the multiarch folder of libwebkit2gtk-4.1-0."""
    found = glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")
    if not found:
        raise RuntimeError("MiniBrowser not found: is libwebkit2gtk-4.1-0 installed?")
    return found[0]


@contextlib.contextmanager
def webkit(scale=1, size=(1000, 800)):
    options = Options()
    options.binary_location = minibrowser()
    options.add_argument("--automation")
    environment = {**os.environ, "GDK_SCALE": str(scale), "GDK_DPI_SCALE": "1"}
    service = Service(DRIVER, env=environment)
    service.start()
    try:
        driver = WebDriver(command_executor=service.service_url, options=options)
        try:
            driver.set_window_rect(0, 0, *size)
            driver.set_page_load_timeout(60)
            driver.set_script_timeout(60)
            yield driver
        finally:
            driver.quit()
    finally:
        service.stop()
