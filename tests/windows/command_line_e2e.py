#!/usr/bin/python3
"""quarvelle.exe's command line under Wine: help, version and mistakes are
answered on the standard streams without a window, mistakes with status 2;
where no window can be made at all, one line and status 1 at once. Started
as by a double click, with no console and no streams, the same answers come
in a message box, in Japanese.

    command_line_e2e.py FOLDER    (on its own X screen: xvfb-run -a)
"""
import os
import re
import sys
import time

import core_facts
from driver import run_cases
from wine_window import EXE, WINDOW_PROBE, CorePicture, WineRun

# arguments -> (status, standard output, standard error) as patterns; --help
# answers what the core's help says.
CASES = [
    (["--version"], 0, r"quarvelle \d+\.\d+\.\d+\n", ""),
    (["--bogus"], 2, "", re.escape("quarvelle: unknown option '--bogus' (see quarvelle --help)") + "\n"),
    (["--scale", "9"], 2, "", re.escape("quarvelle: --scale needs a number from 1 to 4, not '9'") + "\n"),
    (["--full-screen", "--scale", "2"], 2, "", "quarvelle: --full-screen and --scale cannot be used together.*\n"),
    # The W functions throughout: a Japanese argument is told back as typed.
    (["--スケール"], 2, "", re.escape("quarvelle: unknown option '--スケール' (see quarvelle --help)") + "\n"),
    (["lesson"], 2, "", re.escape("quarvelle: unexpected argument 'lesson' (see quarvelle --help)") + "\n"),
]


def core_help(wine):
    """--help's answer as the core gives it: on a console, in a message box."""
    core = CorePicture(wine.prefix, 1)
    return tuple(core.text[name].replace("\\n", "\n") for name in ("help", "help_box"))


def check_answers(wine):
    wrong = []
    for arguments, status, out, err in [(["--help"], 0, re.escape(core_help(wine)[0]), ""), *CASES]:
        result = wine.prefix.run([EXE, *arguments], timeout=60)
        seen = (result.returncode, result.stdout.decode(), result.stderr.decode())
        if seen[0] != status or not re.fullmatch(out, seen[1]) or not re.fullmatch(err, seen[2]):
            wrong.append((arguments, seen))
    assert not wrong, wrong
    # None of them opened the window.
    assert wine.geometry() is None


# arguments -> (status, what the message box says among the rest; None: all
# of the core's help, how the window and full screen close among it).
BOXES = [
    (["--nonsense"], 2, "「--nonsense」という指定はありません。"),
    (["--scale", "9"], 2, "倍率「9」は使えません。"),
    (["--help"], 0, None),
    (["--version"], 0, "Quarvelle バージョン "),
]
KANA = re.compile("[\u3041-\u30ff]")
CONSOLE_WORDS = ["see ", "--help", "window manager", "usage", "quarvelle:"]


def check_message_boxes(wine):
    wrong = []
    help_box = core_help(wine)[1]
    for arguments, status, part in BOXES:
        out = wine.prefix.run([WINDOW_PROBE, "message", EXE, *arguments], timeout=120).stdout.decode()
        seen = dict(line.partition(" ")[::2] for line in out.splitlines())
        text = seen.get("text", "").replace("\\n", "\n")
        if (seen.get("status") != str(status) or seen.get("title") != core_facts.layout()["title"]
                or (text != help_box if part is None else part not in text) or not KANA.search(text)
                or any(word in text for word in CONSOLE_WORDS)):
            wrong.append((arguments, seen))
    assert not wrong, wrong
    assert wine.geometry() is None


def check_no_display(wine):
    without = {k: v for k, v in wine.prefix.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment, wine.prefix.env = wine.prefix.env, without
    try:
        started = time.monotonic()
        result = wine.prefix.run([EXE], timeout=60)
        took = time.monotonic() - started
    finally:
        wine.prefix.env = environment
    lines = result.stderr.decode().splitlines()
    assert result.returncode == 1, (result.returncode, lines)
    assert len(lines) == 1 and lines[0].startswith("quarvelle: cannot open the window: "), lines
    assert took < 20, f"took {took:.1f} s to give up"


def main():
    with WineRun(sys.argv[1]) as wine:
        return run_cases(wine, [(check_answers, ()), (check_message_boxes, ()), (check_no_display, ())])


if __name__ == "__main__":
    sys.exit(main())
