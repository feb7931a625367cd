"""Runs a list of named checks, each to its end whatever the others do, and
prints a line for each and a closing count, as CTest's output shows them.

A check that raises EngineLimit is counted as skipped, loudly: the browser
engine cannot do what it checks, which is no fault of the page."""
import time
import traceback


class EngineLimit(Exception):
    """The engine cannot do what the check needs (not a fault of the page)."""


def run_checks(checks, prefix=""):
    """checks: [(name, function taking no arguments)]. Gives the exit
    status: 1 if any check failed, else 0."""
    passed = failed = skipped = 0
    for name, check in checks:
        started = time.monotonic()
        try:
            check()
            passed += 1
            print(f"ok   {prefix}{name} ({time.monotonic() - started:.1f} s)", flush=True)
        except EngineLimit as limit:
            skipped += 1
            print(f"SKIPPED {prefix}{name}: THE ENGINE CANNOT DO THIS: {limit}", flush=True)
        except Exception:
            failed += 1
            print(f"FAIL {prefix}{name} ({time.monotonic() - started:.1f} s)", flush=True)
            traceback.print_exc()
    print(f"{prefix}{passed} passed, {failed} failed" + (f", {skipped} skipped" if skipped else ""), flush=True)
    return 1 if failed else 0
