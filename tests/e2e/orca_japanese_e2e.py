"""A lesson heard in a Japanese session: Orca in the ja_JP.UTF-8 locale (built
for the test where the system lacks it), speech-dispatcher with Debian's own
symbol processing, and a voice that writes down what it is handed. What each
key did must reach the voice as words: no 「テン」 for 「、」, no 「ピリオド」
for a full stop, no role word such as 「通知」.

usage, under xvfb-run -a dbus-run-session --:
  orca_japanese_e2e.py desktop QUARVELLE   the desktop program
  orca_japanese_e2e.py web SITE            the page, served on 127.0.0.1, in Chromium"""

import sys
import time

import core_facts
import orca_session
from orca_e2e import FOCUS_ORDER, Web, path, run_with_face

def lesson_steps(script="y2xggcg"):
    """From the surface: the keys typed for each key of the script, and the
    words the press must reach the voice with (the core's)."""
    at, typed = None, []
    for i, letter in enumerate(script):
        goal = core_facts.key_name(letter)
        typed.append((path(at, goal)[0] + ["space"], core_facts.after(script[:i + 1])["announcement"]))
        at = goal
    return typed


LESSON = lesson_steps()
# What speech reads out of punctuation and roles in Japanese.
NEVER = ["テン", "ピリオド", "通知", "コンマ", "マル"]


def voice_lines(session, since):
    try:
        with open(session.voice, encoding="utf-8", errors="replace") as f:
            return [line.strip() for line in f.read()[since:].splitlines() if line.strip()]
    except FileNotFoundError:
        return []


def voice_size(session):
    try:
        with open(session.voice, encoding="utf-8", errors="replace") as f:
            return len(f.read())
    except FileNotFoundError:
        return 0


def run_lesson(session, face, started):
    # Whatever is read at start-up, then the focus to the surface (the
    # page starts without focus, the window with the surface's). Orca reads
    # a page through once it has loaded, to its last key: a key typed before
    # that would stop it where it is, and the focus with it.
    if isinstance(face, Web):
        deadline = time.monotonic() + 120 * orca_session.SLOWER
        while time.monotonic() < deadline and not any(FOCUS_ORDER[-1] in u for u in session.said_since(started)):
            time.sleep(0.2)
    session.wait_quiet(quiet=3, timeout=120, since=0)
    if isinstance(face, Web):
        session.type("Tab")
    for keys, result in LESSON:
        session.type(*keys[:-1])
        before = voice_size(session)
        session.type(keys[-1])
        # The voice writes a moment after Orca has handed it the words.
        deadline = time.monotonic() + 10 * orca_session.SLOWER
        while time.monotonic() < deadline and not any(result in line for line in voice_lines(session, before)):
            time.sleep(0.1)
        heard = voice_lines(session, before)
        said = [line for line in heard if result in line]
        assert said, f"{result!r} never reached the voice; it got {heard}"
        for line in said:
            for word in NEVER:
                assert word not in line, f"{word!r} reached the voice in {line!r}"
        # The words of the result, and no more of them: nothing but spaces
        # where a no-break space told a repeat apart.
        assert all(line.replace(result, "").strip() == "" for line in said), f"the voice got {said}"
        print(f"PASS {result}", flush=True)


def main():
    return run_with_face(orca_session.Session(locale="ja_JP.UTF-8"), sys.argv[1], sys.argv[2], run_lesson)


if __name__ == "__main__":
    sys.exit(main())
