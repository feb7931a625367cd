"""No test or bench file keeps its own copy of what the core decides: the
layout's numbers that only the window's layout has (the keys' columns and
rows, the window's size, the surface's side), nor the key script's letters
as a table. They ask the core (tools/core_facts, or the core's headers in
C++). The one file that holds the window's look on purpose, as an oracle to
hold the core against, is named here.

usage: facts_not_copied.py SOURCE_DIR   (CORE_FACTS: the command printing the facts)
       facts_not_copied.py --self-check  the check finds planted copies, and only those"""
import os
import re
import sys
import tempfile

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
    # Whole numbers, also in sizes such as 1x2 ("x" between them); not parts
    # of longer numbers, decimals or names.
    beside = r"[0-9._A-Za-wyz]"
    numbers = re.compile(rf"(?<!{beside})(" + "|".join(str(n) for n in sorted(layout_numbers())) + rf")(?!{beside})")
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


def self_check():
    """Copies planted in a tree of its own are found, line by line; the
    oracle, prose and numbers that merely contain the layout's are not."""
    layout = core_facts.layout()
    width, height = layout["width"], layout["height"]
    letter, number = next((k, v) for k, v in core_facts.facts()["script"].items() if not k.isdigit())
    planted = {
        os.path.join("tests", "e2e", "copy.py"): [f"SIZE = ({width}, {height})", f'KEYS = {{"{letter}": {number}}}',
                                                  f"ratio = {width}.5 / id{height}", f"screen {width}x{height}"],
        os.path.join("bench", "copy.js"): [f"case '{letter}': return 1;", f"left = {layout['keys'][0]['box'][0]};"],
        ORACLE: [f"QSize({width}, {height})"],
        os.path.join("tests", "notes.md"): [f"{width} x {height}"],
    }
    with tempfile.TemporaryDirectory() as root:
        for path, lines in planted.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write("\n".join(lines) + "\n")
        found = sorted({(where, line) for where, line, _ in copies(root)})
    want = [(os.path.join("bench", "copy.js"), 1), (os.path.join("bench", "copy.js"), 2),
            (os.path.join("tests", "e2e", "copy.py"), 1), (os.path.join("tests", "e2e", "copy.py"), 2),
            (os.path.join("tests", "e2e", "copy.py"), 4)]
    if found != want:
        print(f"the check found {found}, want {want}")
        return 1
    print("the check finds planted copies, and only those")
    return 0


def main():
    if sys.argv[1] == "--self-check":
        return self_check()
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
