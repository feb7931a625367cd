"""Start-up of quarvelle.exe against the bare Win32 window under Wine, side by
side (A B A B …) in one X server, from exec to the first complete frame, as
bench/startup.py takes it for the desktop (X events, no polling). Run under
xvfb-run -a with WINEPREFIX set to a prefix whose server runs.

usage: startup.py QUARVELLE_EXE BARE_EXE RUNS"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from startup import open_display, start, stop, summary  # noqa: E402


def main():
    exe, bare, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    d = open_display()
    # One start of each first, not counted: Wine's own files are then cached.
    for path in (exe, bare):
        stop(start(d, path, prefix=("wine",), timeout=60)[0])
    frames = {exe: [], bare: []}
    for _ in range(runs):
        for path in (exe, bare):
            process, _, _, drawn = start(d, path, prefix=("wine",), timeout=60)
            frames[path].append(drawn)
            stop(process)
    a, b = frames[exe], frames[bare]
    ratio = statistics.median(a) / statistics.median(b)
    # Each start against the bare one just after it: a shared machine's load
    # drifts over a run, and this ratio moves less with it.
    paired = statistics.median(x / y for x, y in zip(a, b))
    print(f"exec → first complete frame under Wine, {runs} starts each, alternating; median [min – max]")
    print(f"  quarvelle.exe {summary(a)} ms   bare window {summary(b)} ms   ratio {ratio:.3f}"
          f"  {'ok' if ratio <= 1.0 else 'over 1.0'}")
    print(f"  median of the {runs} pairs' ratios {paired:.3f}")


if __name__ == "__main__":
    main()
