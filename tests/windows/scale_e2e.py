#!/usr/bin/python3
"""quarvelle.exe grown under Wine: at a display scale set through the
prefix's LogPixels, or --full-screen on the whole X screen. The window's size
and the surface's grid and curves are held against the core's placement.

    scale_e2e.py FOLDER DPI           e.g. 144 for 150 %, 192 for 200 %
    scale_e2e.py FOLDER full-screen   (on its own X screen: xvfb-run -a)
"""
import subprocess
import sys

from driver import key_numbers, run_cases
from picture_checks import assert_surface_as_core
from wine_window import CorePicture, WineRun, wait_for
from window_e2e import GREEN, centre, told

LESSON = "y2xg y-3/1xg"


def screen_size():
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    return next(line.split()[1] for line in out.splitlines() if "dimensions:" in line)


def check_size(wine, core, full):
    geometry = wine.geometry()
    if full:
        assert geometry["client"] == (0, 0, *map(int, screen_size().split("x"))), geometry
        assert geometry["style"]["popup"] == 1, geometry["style"]
    else:
        assert geometry["client"][2:] == core.client[2:], (geometry["client"], core.client)
        assert geometry["style"] == {"maximize": 0, "resizable": 0, "popup": 0}, geometry["style"]


def check_startup_picture(wine, core, full):
    left, top, width, height = core.client
    client = wine.client_picture(lambda c: c.pixel(core.plot[0] + 30, core.plot[1] + 3) == (255, 255, 128))
    assert_surface_as_core(client, core)
    # The window's green around everything, the layout centred in it.
    assert client.pixel(0, 0) == GREEN and client.pixel(client.width - 1, client.height - 1) == GREEN
    if full:
        assert abs(left - (client.width - width - left)) <= 1 and abs(top - (client.height - height - top)) <= 1


def check_lesson(wine, core, full):
    for number in key_numbers(LESSON):
        wine.click(*centre(core.keys[number]))
    after = CorePicture(wine.prefix, core.placement, LESSON)
    told(wine, after)
    red = [int(v) + o for v, o in zip(after.strokes[-1][2][1000], after.plot)]
    client = wine.client_picture(lambda c: c.pixel(*red) == (255, 0, 0))
    assert assert_surface_as_core(client, after) == 2


def main():
    folder, how = sys.argv[1:3]
    full = how == "full-screen"
    arguments = ["--full-screen"] if full else []
    with WineRun(folder, arguments, dots_per_inch=96 if full else int(how)) as wine:
        wine.start()
        geometry = wait_for(wine.geometry, "the window")
        placement = screen_size() if full else geometry["dpi"] / 96
        if not full:
            assert geometry["dpi"] == int(how), f"Wine gave the window {geometry['dpi']} DPI"
        core = CorePicture(wine.prefix, placement)
        core.placement = placement
        cases = [check_size, check_startup_picture, check_lesson]
        return run_cases(wine, [(case, (core, full)) for case in cases])


if __name__ == "__main__":
    sys.exit(main())
