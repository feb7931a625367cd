#!/usr/bin/python3
"""Runs a command with a fresh Wine prefix of its own in its environment.

    under_wine.py PREFIX_FOLDER COMMAND...
"""
import subprocess
import sys

from wine_prefix import WinePrefix


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    with WinePrefix(sys.argv[1]) as prefix:
        return subprocess.run(sys.argv[2:], env=prefix.env, stdin=subprocess.DEVNULL).returncode


if __name__ == "__main__":
    sys.exit(main())
