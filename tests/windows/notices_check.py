#!/usr/bin/python3
"""The portable quarvelle.exe carries, word for word, the licence and the
notices of the runtime linked into it: it is copied alone to sticks and
drives, with nothing beside it.

    notices_check.py QUARVELLE_EXE LICENSE THIRD-PARTY-NOTICES
"""
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as exe:
        program = exe.read()
    missing = []
    for path in sys.argv[2:]:
        with open(path, "rb") as notice:
            text = notice.read()
        if not text.strip() or text not in program:
            missing.append(path)
    for path in missing:
        print("FAIL", sys.argv[1], "does not carry", path)
    print(f"{len(sys.argv) - 2 - len(missing)} of {len(sys.argv) - 2} notices carried")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
