#!/usr/bin/python3
"""quarvelle.exe --scale under Wine on a screen that holds less than asked:
the window opens at the largest scale whose whole window, frame included,
fits the monitor's work area, wholly on the screen, drawn as the core draws
it at that scale, with one line on standard error; where it fits, as asked
and silent.

    screen_fit_e2e.py FOLDER lowered    (on a 1366 x 768 screen: --scale 2 and 4)
    screen_fit_e2e.py FOLDER kept       (on a 1920 x 1080 screen: --scale 1.5)
"""
import os
import subprocess
import sys

from driver import fitting_scale, run_cases
from scale_e2e import check_lesson, check_startup_picture, screen_size
from wine_window import EXE, CorePicture, WineRun, wait_for


def fields(wine):
    """The window's client, whole window and work area as (x, y, w, h); None before it is shown."""
    out = dict(line.partition(" ")[::2] for line in wine.probe("geometry").splitlines())
    if "window" not in out:
        return None
    return {name: tuple(map(int, out[name].split())) for name in ("client", "window", "work")}


def open_at(wine, asked, log):
    """Starts the program with --scale `asked`, standard error to `log`;
    returns the scale it should open at and the window's geometry once the
    window is at that scale."""
    with open(log, "wb") as err:
        wine.process = wine.prefix.start([EXE, "--scale", str(asked)], stdout=subprocess.DEVNULL, stderr=err)

    def settled():
        seen = fields(wine)
        if not seen:
            return None
        client, window, work = seen["client"], seen["window"], seen["work"]
        frame = (window[2] - client[2], window[3] - client[3])
        expected = fitting_scale(asked, (work[2] - frame[0], work[3] - frame[1]))
        core = CorePicture(wine.prefix, expected)
        core.placement = expected
        return (expected, core, seen) if client[2:] == core.client[2:] else None
    return wait_for(settled, f"the window at the scale that fits for --scale {asked}")


def on_the_screen(seen):
    window, work = seen["window"], seen["work"]
    width, height = map(int, screen_size().split("x"))
    assert window[0] >= work[0] and window[1] >= work[1], seen
    assert window[0] + window[2] <= work[0] + work[2] and window[1] + window[3] <= work[1] + work[3], seen
    assert window[0] >= 0 and window[1] >= 0 and window[0] + window[2] <= width and window[1] + window[3] <= height


def said(log):
    with open(log, encoding="utf-8") as f:
        return f.read().splitlines()


def close(wine):
    wine.probe("close")
    assert wine.exit_status() == 0


def check_lowered(wine, asked):
    log = os.path.join(wine.tmp, f"scale-{asked}.err")
    expected, core, seen = open_at(wine, asked, log)
    assert expected < asked, f"--scale {asked} fits a {screen_size()} screen: the test shows nothing"
    on_the_screen(seen)
    check_startup_picture(wine, core, False)
    check_lesson(wine, core, False)
    close(wine)
    assert said(log) == [f"quarvelle: the window at --scale {asked} would not fit on the screen: "
                         f"opened at --scale {expected:g} instead"], said(log)


def check_kept(wine, asked):
    log = os.path.join(wine.tmp, f"scale-{asked}.err")
    expected, core, seen = open_at(wine, asked, log)
    assert expected == asked, f"--scale {asked} would be lowered on {screen_size()}"
    on_the_screen(seen)
    check_startup_picture(wine, core, False)
    close(wine)
    assert said(log) == [], said(log)


def main():
    folder, how = sys.argv[1:3]
    with WineRun(folder) as wine:
        if how == "lowered":
            cases = [(check_lowered, (2,)), (check_lowered, (4,))]
        else:
            cases = [(check_kept, (1.5,))]
        return run_cases(wine, cases)


if __name__ == "__main__":
    sys.exit(main())
