"""No test or bench file keeps its own copy of what the core decides: the
layout's numbers that only the window's layout has (the keys' columns and
rows, the window's size, the surface's side), nor the key script's letters
as a table. They ask the core (tools/core_facts, or the core's headers in
C++). The one file that holds the window's look on purpose, as an oracle to
hold the core against, is named here.

usage: facts_not_copied.py SOURCE_DIR   (CORE_FACTS: the command printing the facts)"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e"))
import core_facts  # noqa: E402

# The oracle of the window's look: the desktop window's parts, their boxes
# and faces, held independently of the core (its table says so).
ORACLE = os.path.join("tests", "window_test.cpp")
FOLDERS = ("tests", "bench")
CODE = (".py", ".js", ".sh", ".html", ".cpp", ".h", ".txt", ".in")


def layout_numbers():
    """The numbers only the layout has: where the keys' columns and rows
    start, the window's width and height, the surface's side."""
    layout = core_facts.layout()
    numbers = {layout["width"], layout["height"], layout["plot"]["box"][2]}
    for key in layout["keys"]:
        numbers.update(key["box"][:2])
    return numbers


def letter_patterns():
    """A letter of the key script beside its key's number or name, as a
    table of them would have it (a quoted letter, a colon or comma, then the
    number or a Key), or a case of a switch on the letter."""
    patterns = []
    for letter, number in core_facts.facts()["script"].items():
        if letter.isdigit():
            continue
        quoted = rf"""["']{re.escape(letter)}["']"""
        patterns.append(re.compile(rf"{quoted}\s*[:,]\s*(?:{number}\b|Key::)"))
        patterns.append(re.compile(rf"case\s+{quoted}\s*:"))
    return patterns


def files(root):
    for folder in FOLDERS:
        for directory, subdirectories, names in os.walk(os.path.join(root, folder)):
            subdirectories[:] = [d for d in subdirectories if d not in ("node_modules", "__pycache__")]
            for name in names:
                path = os.path.join(directory, name)
                if name.endswith(CODE) and os.path.relpath(path, root) != ORACLE:
                    yield path


def copies(root):
    """(file, line number, what) of every copy found."""
    numbers = re.compile(r"(?<![\w.])(" + "|".join(str(n) for n in sorted(layout_numbers())) + r")(?![\w.])")
    letters = letter_patterns()
    found = []
    for path in files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                where = os.path.relpath(path, root)
                for match in numbers.finditer(line):
                    found.append((where, number, f"the layout's {match.group(1)}"))
                if any(p.search(line) for p in letters):
                    found.append((where, number, "a key-script letter beside its key"))
    return found


def main():
    root = sys.argv[1]
    if not os.path.isfile(os.path.join(root, ORACLE)):
        print(f"the oracle {ORACLE} is missing")
        return 1
    found = copies(root)
    for where, line, what in found:
        print(f"{where}:{line}: {what}")
    if found:
        print(f"{len(found)} copies of the core's facts; ask the core instead (tools/core_facts, the core's headers)")
        return 1
    print(f"no copies of the core's facts in {', '.join(FOLDERS)} ({len(layout_numbers())} numbers looked for)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
