#!/usr/bin/python3
"""The manual page as man shows it in a UTF-8 locale: its name line is the
package's summary, character for character (y = ax², not ax?? or axÂ²), and
its body holds every line of the program's own --help, non-ASCII included.

  manual_page_check.py MANUAL.1.gz PROGRAM SUMMARY
"""
import os
import re
import subprocess
import sys


def flat(text):
    return re.sub(r"\s+", " ", text).strip()


def main():
    manual, program, summary = sys.argv[1:]
    # One long line a paragraph: nothing wrapped or hyphenated to match across.
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="1000", MAN_KEEP_FORMATTING="")
    shown = subprocess.run(["man", "-l", manual], env=env, capture_output=True, check=True).stdout.decode("utf-8")
    sections = re.split(r"^(\S[^\n]*)$", shown, flags=re.MULTILINE)
    named = {sections[i].strip(): flat(sections[i + 1]) for i in range(1, len(sections) - 1, 2)}
    failures = []
    if named.get("NAME") != f"quarvelle - {summary}":
        failures.append(f"the name line is {named.get('NAME')!r}, not 'quarvelle - {summary}'")
    body = flat(" ".join(text for section, text in named.items() if section != "NAME"))
    help_text = subprocess.run([program, "--help"], capture_output=True, check=True,
                               env=dict(os.environ, LC_ALL="C.UTF-8")).stdout.decode("utf-8")
    for line in help_text.splitlines():
        if flat(line) and flat(line) not in body:
            failures.append(f"--help's line {line.strip()!r} is not in the page")
    for failure in failures:
        print("FAIL:", failure)
    print("ok: the manual page's name and body" if not failures else f"{len(failures)} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
