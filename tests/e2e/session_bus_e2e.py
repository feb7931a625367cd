"""In an X session without a D-Bus session bus (none named in the
environment, none at the standard runtime path, as in a kiosk or a startx
set-up), the program starts no bus of its own: it runs, starts no other
program, and leaves nothing running behind it. The bare toolkit, in the same
set-up, launches one that outlives it: the yardstick that shows the set-up
provokes it.

usage (under xvfb-run -a): session_bus_e2e.py QUARVELLE MINIMAL_QT_WINDOW"""

import os
import shutil
import sys
import tempfile

import driver
from time_factor import SLOWER



def run_without_a_bus(exe, keys="", drawn=None):
    """Starts exe traced, keys a script, asks it to close; returns the
    programs it started and those that outlived it."""
    runtime = tempfile.mkdtemp()  # a runtime directory with no bus in it
    log = os.path.join(runtime, "trace")
    env = {k: v for k, v in os.environ.items() if not k.startswith("DBUS_")}
    env["XDG_RUNTIME_DIR"] = runtime
    # LeakSanitizer's exit check cannot run under strace.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    with driver.App(exe, env=env, prefix=["strace", "-f", "-qq", "-o", log, "-e", "trace=%process"],
                    drawn=drawn) as app:
        if keys:
            app.keys(keys)
        app.request_close()
        outlived = driver.wait_for_traced_program(app.process, log, timeout=10 * SLOWER)
    started = list(dict.fromkeys(os.path.basename(exe) for _, exe in driver.traced_programs(log)[1:]))
    shutil.rmtree(runtime)
    return started, outlived


def main():
    exe, minimal = sys.argv[1], sys.argv[2]
    failed = 0
    assert shutil.which("dbus-launch"), "dbus-launch (dbus-x11) is needed to show the fault"

    started, outlived = run_without_a_bus(minimal, drawn=lambda image: True)
    if "dbus-launch" in started and outlived:
        print(f"ok: the bare toolkit starts {started}; {outlived} outlive it")
    else:
        failed += 1
        print(f"FAIL: the set-up does not provoke a launched bus: started {started}, outlived {outlived}")

    started, outlived = run_without_a_bus(exe, keys="y2xg y-3/1xg")
    if started or outlived:
        failed += 1
        print(f"FAIL: the program starts {started}; {outlived} outlive it")
    else:
        print("ok: the program starts no other program and leaves nothing behind")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
