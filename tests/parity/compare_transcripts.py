#!/usr/bin/python3
"""Runs the same key scripts through two builds of the core and compares their
lesson transcripts, bit for bit, as text.

    compare_transcripts.py REFERENCE_COMMAND CANDIDATE_COMMAND

Each command is one shell word list (quoted as one argument) that reads key
scripts on standard input, one lesson a line, and prints their transcripts one
after another, each from its "load" line. Each build runs once for all lessons.
"""
import random
import re
import shlex
import subprocess
import sys

# Key script letters: y "ｙ=", - "－", digits, / "分の", x "χ2", c "消す", g "グラフ".
KEYS = "y-123456789/xcg"

# A prefix that brings the entry to each step from a fresh start.
TO_STEP = {0: "", 1: "y", 2: "y-", 3: "y4", 4: "y4/", 5: "y4/3", 6: "y4/3x"}


def scripts():
    named = {
        "worked example -3/4": "y-4/3xg",
        "a = 2": "y2xg",
        "a = -1/3": "y-3/1xg",
        "a left out": "yxg",
        "a = -1": "y-xg",
        "four graphs then clear": "y2/1xg yxg y2xg y-xgcg",
        # A new formula starts blank: no stale coefficient after a fraction.
        "fresh start after a fraction": "y4/3xg yxg",
        # x² is ignored before the numerator is keyed.
        "x squared before the numerator": "y4/xg y4/xg2xg",
        # The exponent of the last formula goes with its new start.
        "exponent hidden by a new start": "y2xg y y3",
        "every digit as coefficient and numerator": " ".join(f"y{d}xg y9/{d}xg" for d in "23456789")
        + " y5/1xg",
        "graph pressed again and repeated clears": "y2xggg cc y-9xg g c",
    }
    for step, prefix in TO_STEP.items():
        for key in KEYS:
            # Each cell of the transition table, and what the next keys then do.
            named[f"step {step} key {key}"] = f"{prefix}{key}xg"
    rng = random.Random(20261213)
    weights = [3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 2]
    named["seeded random lesson"] = "".join(rng.choices(KEYS, weights=weights, k=3000))
    return named


def transcripts(command, scripts):
    """The transcript of each script, in order, from one run of the command."""
    lessons = "".join(script + "\n" for script in scripts)
    result = subprocess.run(shlex.split(command), input=lessons.encode(), capture_output=True, timeout=600)
    if result.returncode != 0:
        sys.exit(f"{command!r} failed with status {result.returncode}: {result.stderr.decode(errors='replace')}")
    found = re.split(r"(?m)^(?=load )", result.stdout.decode())[1:]
    if len(found) != len(scripts):
        sys.exit(f"{command!r} printed {len(found)} transcripts for {len(scripts)} lessons")
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    reference, candidate = sys.argv[1:]
    failures = 0
    graphs = 0
    named = scripts()
    lessons = zip(named.items(), transcripts(reference, named.values()), transcripts(candidate, named.values()))
    for (name, script), ours, theirs in lessons:
        graphs += ours.count(" points=")
        if not ours.strip() or ours.count("\n") != len(script.replace(" ", "")) + 1:
            print(f"FAIL {name}: the reference transcript has {ours.count(chr(10))} lines")
            failures += 1
        elif ours != theirs:
            a, b = ours.splitlines(), theirs.splitlines()
            line = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            print(f"FAIL {name}: first difference in line {line + 1}")
            print(f"  reference: {a[line][:200] if line < len(a) else '(none)'}")
            print(f"  candidate: {b[line][:200] if line < len(b) else '(none)'}")
            failures += 1
    total = len(named)
    print(f"{total - failures} passed, {failures} failed ({graphs} curves compared point by point)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
