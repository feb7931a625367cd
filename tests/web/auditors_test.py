#!/usr/bin/python3
"""The page as outside auditors check it, in Debian's chromium (headless),
served on 127.0.0.1 (a secure context, as https is): axe-core finds one main
landmark, a level-one heading and nothing outside a landmark, on a laptop's
screen and on a phone's, in the site and in the one-file edition, and finds
them missing on the same page stripped of them; Chromium's own installability
check finds nothing wanting, and its reading of the manifest has an id, the
window's colour as the theme and an icon for masks; and that icon's drawing
lies wholly within the circle every mask keeps, on its ground to the edges,
which the plain icon would not.

    auditors_test.py SITE_DIR BUILD_DIR

axe-core comes from npm as tests/web/axe/package-lock.json pins it,
installed into BUILD_DIR/page-audit."""
import json
import math
import os
import subprocess
import sys
import urllib.parse
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_runner import run_checks  # noqa: E402
from chromium import chromium, served  # noqa: E402
from npm_locked import install_locked  # noqa: E402
from page_checks import wait_for, wait_ready  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SVG = os.path.join(HERE, "..", "..", "data", "org.tolmeric.Quarvelle.svg")
RULES = ["landmark-one-main", "page-has-heading-one", "region"]
# A laptop and a phone: CSS width, height, device pixel ratio, mobile.
SCREENS = {"1280x800": (1280, 800, 1, False), "390x844": (390, 844, 3, True)}
SAFE_ZONE = 0.4  # the radius every mask keeps, as a share of the icon's side


def emulate(driver, screen):
    width, height, ratio, mobile = SCREENS[screen]
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})


def audit(driver, axe):
    """axe-core's findings on the page for RULES: {outcome: {rule: [targets]}}.
    Left to itself, axe-core takes a window that fills most of the viewport
    for a modal dialog and passes the page's main landmark and heading
    unseen: it is told to look for them whatever covers the page."""
    driver.execute_script(axe)
    found = driver.execute_async_script("""
        const done = arguments[1];
        const looked = { options: { passForModal: false } };
        axe.run(document, { runOnly: { type: 'rule', values: arguments[0] },
                            checks: { 'page-has-main': looked, 'page-has-heading-one': looked } }).then((results) => {
          const outcome = (list) => Object.fromEntries(list.map((rule) =>
            [rule.id, rule.nodes.map((node) => node.target.join(' '))]));
          done({ violations: outcome(results.violations), passes: outcome(results.passes),
                 incomplete: outcome(results.incomplete) });
        }, (error) => done({ error: String(error) }));""", RULES)
    assert "error" not in found, f"axe-core failed: {found['error']}"
    return found


def check_landmarks(site, axe, page, screen):
    """The page with its core started: every rule applied, and passed."""
    where = f"{page or 'the site'} at {screen}"
    with served(site) as url, chromium() as driver:
        emulate(driver, screen)
        driver.get(url + page)
        wait_ready(driver)
        found = audit(driver, axe)
        assert not found["violations"] and not found["incomplete"], f"{where}: axe-core finds {found}"
        assert sorted(found["passes"]) == RULES, f"{where}: rules not applied: {found}"
        # What a heading jump reads: the window's title.
        heading = driver.execute_script("return [document.querySelector('main h1').textContent, document.title]")
        assert heading[0] == heading[1], f"{where}: the heading reads {heading[0]!r}, the title {heading[1]!r}"


def check_landmarks_missing(site, axe):
    """The same page without its main landmark and heading: axe-core says
    so, rule by rule (the audit above sees the page as it is)."""
    with served(site) as url, chromium() as driver:
        emulate(driver, "1280x800")
        driver.get(url)
        wait_ready(driver)
        driver.execute_script("""
            const main = document.querySelector('main');
            main.querySelector('h1').remove();
            main.replaceWith(...main.childNodes);""")
        found = audit(driver, axe)
        assert sorted(found["violations"]) == RULES, f"stripped page: axe-core finds {found}"


def check_installable(site):
    """Chromium's installability check and manifest, once the page has put
    its manifest in place."""
    with served(site) as url, chromium() as driver:
        driver.get(url)
        wait_ready(driver)
        wait_for(driver, "return document.querySelector('link[rel=manifest]') !== null", "the manifest's link")
        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
        assert not errors, f"not installable: {errors}"
        manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
        assert manifest["url"] == url + "manifest.webmanifest" and not manifest["errors"], \
            f"the manifest as Chromium reads it: {manifest['url']} {manifest['errors']}"
        written, read = json.loads(manifest["data"]), manifest["manifest"]
        # Written out, not the start address Chromium falls back on.
        assert written.get("id") and read["id"].startswith(url.rstrip("/")), \
            f"the manifest's id: written {written.get('id')!r}, read {read['id']!r}"
        window = driver.execute_script("return getComputedStyle(document.getElementById('window')).backgroundColor")
        assert written.get("theme_color") and same_colour(read.get("themeColor", ""), window), \
            f"the theme colour {read.get('themeColor')!r}, the window's {window!r}"
        maskable = [icon for icon in written["icons"] if "maskable" in icon.get("purpose", "").split()]
        assert len(maskable) == 1, f"icons for masks: {maskable}"
        icon = maskable[0]
        address = urllib.parse.urljoin(url, icon["src"])
        assert address in [i["url"] for i in read["icons"]], f"Chromium dropped the maskable icon: {read['icons']}"
        width, height = map(int, icon["sizes"].split("x"))
        check_within_safe_zone(os.path.join(site, icon["src"]), width, height)


def same_colour(css_a, css_b):
    """Two CSS rgb()/rgba() colours, opaque and alike."""
    def channels(css):
        values = [float(v) for v in css[css.index("(") + 1:css.index(")")].split(",")]
        return values[:3] if len(values) == 3 or values[3] == 1 else None
    return channels(css_a) is not None and channels(css_a) == channels(css_b)


def svg_ground():
    """The drawing's ground: the fill of its first rect, as (r, g, b)."""
    rect = ElementTree.parse(SVG).getroot().find("{http://www.w3.org/2000/svg}rect")
    fill = rect.get("fill").lstrip("#")
    return tuple(int(fill[i:i + 2], 16) for i in (0, 2, 4))


def rgba(path):
    """(width, height, RGBA bytes) of a picture, through ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
    width, height = map(int, size.stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    return width, height, data


def safe_zone_problems(path):
    """What keeps the icon from standing any mask: pixels outside the safe
    circle that are not one opaque ground (the drawing's, as a palette may
    round it); a drawing shrunk to less than half the side, or off centre."""
    width, height, data = rgba(path)
    problems = []
    if width != height:
        return [f"{width}x{height}, not square"]
    ground = data[:4]
    ground_rgb, wanted = tuple(ground[:3]), svg_ground()
    if ground[3] != 255 or max(abs(a - b) for a, b in zip(ground_rgb, wanted)) > 2:
        problems.append(f"its corner is {tuple(ground)}, not the drawing's opaque ground {wanted}")
    centre, radius = width / 2, SAFE_ZONE * width
    outside = 0
    left, top, right, bottom = width, height, 0, 0
    for y in range(height):
        row = data[4 * y * width:4 * (y + 1) * width]
        reach = radius ** 2 - (y + 0.5 - centre) ** 2
        # Pixels whose centres lie within the circle on this row: [first, end).
        half = math.sqrt(reach) if reach > 0 else 0
        first, end = (math.ceil(centre - half - 0.5), math.floor(centre + half - 0.5) + 1) if reach > 0 else (0, 0)
        unlike = [x for x in range(width) if row[4 * x:4 * x + 4] != ground]
        outside += sum(1 for x in unlike if not first <= x < end)
        if unlike:
            left, right = min(left, unlike[0]), max(right, unlike[-1] + 1)
            top, bottom = min(top, y), y + 1
    if outside:
        problems.append(f"{outside} pixels outside the safe circle are not the ground")
    if right - left < width / 2 or bottom - top < height / 2:
        problems.append(f"the drawing spans only {left}..{right} × {top}..{bottom} of {width}")
    elif abs((left + right) - width) > 2 or abs((top + bottom) - height) > 2:
        problems.append(f"the drawing {left}..{right} × {top}..{bottom} is off centre")
    return problems


def check_within_safe_zone(path, width, height):
    size = rgba(path)[:2]
    assert size == (width, height), f"{path}: {size[0]}x{size[1]}, the manifest says {width}x{height}"
    problems = safe_zone_problems(path)
    assert not problems, f"{os.path.basename(path)}: " + "; ".join(problems)


def check_plain_icon_fails(site):
    """The plain icon, its drawing to the edges on a clear ground, is what
    the safe-zone check exists to refuse."""
    problems = safe_zone_problems(os.path.join(site, "icon-512.png"))
    assert any("not the drawing's opaque ground" in p for p in problems) \
        and any("outside the safe circle" in p for p in problems), f"the plain icon passes: {problems}"


def main():
    site, build = sys.argv[1:3]
    modules = install_locked(os.path.join(HERE, "axe"), os.path.join(build, "page-audit"), "axe-core")
    with open(os.path.join(modules, "axe-core", "axe.min.js"), encoding="utf-8") as f:
        axe = f.read()
    cases = [("", "1280x800"), ("", "390x844"), ("quarvelle.html", "1280x800"), ("quarvelle.html", "390x844")]
    checks = [(f"{page or 'the site'} at {screen}: one main landmark, a heading, nothing outside",
               lambda page=page, screen=screen: check_landmarks(site, axe, page, screen)) for page, screen in cases]
    checks += [
        ("a page without them is found out", lambda: check_landmarks_missing(site, axe)),
        ("installable: no manifest error, an id, the theme colour, an icon for masks", lambda: check_installable(site)),
        ("the plain icon is refused by the safe-zone check", lambda: check_plain_icon_fails(site)),
    ]
    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
