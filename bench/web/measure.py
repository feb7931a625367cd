#!/usr/bin/python3
"""The web edition against a bare canvas page, side by side in one headless
chromium per device pixel ratio, visits alternating (A B B A …):

- weight: every file of the page, each gzip -9, summed;
- navigation → first frame with the grid: the first contentful paint, which
  on both pages is the frame that brings the canvas with its grid (the page
  builds its window and draws its picture in one go, from the first frame it
  carries, or unseen until its core draws it);
- a press of 「グラフ」 → the end of its frame: the click, the drawing, and the
  frame after it (a task queued from the frame's requestAnimationFrame),
  against the bare page stroking the same 2001 segments by hand.

    measure.py SITE_DIR RUNS [--smoke]
"""
import gzip
import os
import shutil
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "web"))
from chromium import chromium, served  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

TARGETS = {"weight": 60 * 1024, "first frame": 1.3, "グラフ": 1.5}


def weight(site):
    rows = []
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def first_frame(driver):
    return WebDriverWait(driver, 60, poll_frequency=0.02).until(lambda d: d.execute_script(
        "const p = performance.getEntriesByName('first-contentful-paint')[0]; return p && p.startTime;"))


TIMED_CLICK = """
    const [button, done] = arguments;
    // Start from a quiet page: after the frame of whatever came before.
    requestAnimationFrame(() => setTimeout(() => {
      const start = performance.now();
      button.click();
      requestAnimationFrame(() => setTimeout(() => done(performance.now() - start)));
    }));
"""


def visit_page(driver, url):
    driver.get("about:blank")
    driver.get(url)
    WebDriverWait(driver, 60, poll_frequency=0.02).until(
        lambda d: d.execute_script("return document.querySelectorAll('button').length === 15"))
    frame = first_frame(driver)
    # The keys are timed once the core has taken over from the first frame.
    WebDriverWait(driver, 60, poll_frequency=0.02).until(
        lambda d: d.execute_script("return !document.getElementById('window').hasAttribute('aria-busy')"))
    buttons = driver.execute_script("return [...document.querySelectorAll('button')]")
    for key in (10, 2, 14):  # ｙ= ２ χ2
        buttons[key - 1].click()
    graph = driver.execute_async_script(TIMED_CLICK, buttons[14])
    return frame, graph


def visit_bare(driver, url):
    driver.get("about:blank")
    driver.get(url)
    frame = first_frame(driver)
    graph = driver.execute_async_script(TIMED_CLICK, driver.execute_script(
        "return document.querySelectorAll('button')[14]"))
    return frame, graph


def measure(root, scale, runs):
    with served(root) as url, chromium(scale=scale) as driver:
        page, bare = url + "page/", url + "bare/"
        # Once each before counting: the page's worker installs and caches
        # it, as on any visit after the first.
        visit_page(driver, page)
        visit_bare(driver, bare)
        times = {"page": [], "bare": []}
        for run in range(runs):
            order = [("page", visit_page, page), ("bare", visit_bare, bare)]
            for name, visit, url in order if run % 2 == 0 else reversed(order):
                times[name].append(visit(driver, url))
        return times


def main():
    site, runs = sys.argv[1], int(sys.argv[2])
    smoke = "--smoke" in sys.argv
    rows = weight(site)
    total = sum(g for _, _, g in rows)
    print(f"{'file':24} {'bytes':>8} {'gzip -9':>8}")
    for name, size, zipped in rows:
        print(f"{name:24} {size:8d} {zipped:8d}")
    print(f"{'total':24} {sum(s for _, s, _ in rows):8d} {total:8d}"
          f"   ({total / 1024:.1f} KiB; target ≤ {TARGETS['weight'] // 1024} KiB: {'met' if total <= TARGETS['weight'] else 'MISSED'})")

    root = tempfile.mkdtemp(prefix="quarvelle-bench-")
    try:
        shutil.copytree(site, os.path.join(root, "page"))
        os.mkdir(os.path.join(root, "bare"))
        shutil.copy(os.path.join(HERE, "bare.html"), os.path.join(root, "bare", "index.html"))
        missed = False
        for scale in (1, 2):
            times = measure(root, scale, runs)
            print(f"\n== device pixel ratio {scale}, {runs} visits each, alternating; medians")
            print(f"{'measure':36} {'page':>9} {'bare':>9} {'ratio':>6}  target")
            for index, (label, target) in enumerate([("navigation → first frame with the grid", "first frame"),
                                                     ("「グラフ」 → end of its frame", "グラフ")]):
                page = statistics.median(t[index] for t in times["page"])
                bare = statistics.median(t[index] for t in times["bare"])
                ratio = page / bare
                verdict = "met" if ratio <= TARGETS[target] else "MISSED"
                missed |= ratio > TARGETS[target]
                print(f"{label:36} {page:7.1f}ms {bare:7.1f}ms {ratio:6.2f}  ≤ {TARGETS[target]} {verdict}")
        if smoke:
            print("\n(smoke run: one visit each, the figures mean little)")
        missed |= total > TARGETS["weight"]
        return 0 if smoke or not missed else 1
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
