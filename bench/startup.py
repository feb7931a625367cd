"""Start-up and memory of the real program against the bare reference window,
measured side by side (A B A B …) in one X server. Run under xvfb-run -a.

usage: startup.py QUARVELLE REFERENCE RUNS [--smoke]

Times are taken from X events, not by polling: the clock starts at exec,
"mapped" is the MapNotify of the top-level window, and "first frame" is when
the pixel at the drawing surface's centre turns black (the grid's axes; the
reference draws the same), probed 1x1 with GetImage each time the DAMAGE
extension reports the window drawn to. Nothing spins meanwhile: on a machine
of two cores a polling loop would take one from the program measured."""

import os
import statistics
import subprocess
import sys
import time

from Xlib import X
from Xlib.ext import damage, xtest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import core_facts  # noqa: E402
from x_events import next_event, open_display  # noqa: E402

# The surface's centre, where the axes cross, and a point beside it in the
# first square of the grid; the reference draws the same.
_PLOT = core_facts.layout()["plot"]["box"]
PROBE = (_PLOT[0] + _PLOT[2] // 2, _PLOT[1] + _PLOT[3] // 2)
BESIDE = (_PLOT[0] + _PLOT[2] // 40, _PLOT[1] + _PLOT[3] // 40)


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


WIDTH = core_facts.window_size()[0]  # the window at scale 1, the reference's too


def drawn(window):
    # A window not yet painted shows black too: the frame is there when the
    # centre is black and the surface's background yellow beside it.
    centre = window.get_image(PROBE[0], PROBE[1], 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    beside = window.get_image(BESIDE[0], BESIDE[1], 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return centre[:3] == b"\x00\x00\x00" and beside[:3] == b"\x80\xff\xff"  # BGR of (255, 255, 128)


def start(d, exe, prefix=(), timeout=20):
    """Starts exe; returns (process, window, ms to map, ms to first frame)."""
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    started = time.perf_counter()
    process = subprocess.Popen([*prefix, exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = started + timeout
    # Damage is watched from the window's creation on, so that no drawing
    # before the map goes unreported.
    watched = {}
    window = mapped = None
    while mapped is None:
        event = next_event(d, deadline, "no window was mapped")
        if event.type == X.CreateNotify and event.width == WIDTH:
            watched[event.window.id] = event.window.damage_create(damage.DamageReportNonEmpty)
        elif event.type == X.MapNotify and event.window.get_geometry().width == WIDTH:
            mapped = time.perf_counter()
            window = event.window
    report = watched.get(window.id) or window.damage_create(damage.DamageReportNonEmpty)
    while True:
        d.damage_subtract(report)
        if drawn(window):
            finished = time.perf_counter()
            break
        while True:
            event = next_event(d, deadline, "the first frame never came")
            if event.type == d.extension_event.DamageNotify and event.drawable.id == window.id:
                break
    root.change_attributes(event_mask=0)
    for other in watched.values():
        d.damage_destroy(other)
    if window.id not in watched:
        d.damage_destroy(report)
    d.sync()
    return process, window, (mapped - started) * 1000, (finished - started) * 1000


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def click(d, window, number):
    left, top, width, height = core_facts.key(number)["box"]
    origin = window.translate_coords(d.screen().root, 0, 0)
    x, y = -origin.x + left + width // 2, -origin.y + top + height // 2
    xtest.fake_input(d, X.MotionNotify, x=x, y=y)
    xtest.fake_input(d, X.ButtonPress, 1)
    xtest.fake_input(d, X.ButtonRelease, 1)
    d.sync()


def summary(values):
    return f"{statistics.median(values):8.1f}  [{min(values):7.1f} – {max(values):7.1f}]"


def instructions_to_first_frame(d, exe, out):
    """Instructions from exec to the first frame, counted by callgrind."""
    process, _, _, _ = start(d, exe, prefix=("valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"),
                             timeout=300)
    stop(process)
    with open(out) as f:
        for line in f:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    raise RuntimeError("callgrind wrote no totals")


def main():
    exe, reference, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    smoke = "--smoke" in sys.argv
    d = open_display()
    if "--instructions" in sys.argv:
        import tempfile
        tmp = tempfile.mkdtemp()
        a = instructions_to_first_frame(d, exe, os.path.join(tmp, "program.out"))
        b = instructions_to_first_frame(d, reference, os.path.join(tmp, "reference.out"))
        print(f"instructions exec → first frame (callgrind): program {a:,}  reference {b:,}  ratio {a / b:.2f}")
        return
    results = {name: {"map": [], "frame": [], "hwm": [], "rss": [], "anon": [], "file": []}
               for name in ("program", "reference")}
    # One start of each first, not counted: neither is measured against a
    # cold X server, bus or page cache.
    for path in (exe, reference):
        stop(start(d, path)[0])
    for _ in range(runs):
        for name, path in (("program", exe), ("reference", reference)):
            process, window, mapped, drawn = start(d, path)
            time.sleep(0.3)  # let it settle before reading memory
            r = results[name]
            r["map"].append(mapped)
            r["frame"].append(drawn)
            r["hwm"].append(status_kib(process.pid, "VmHWM") / 1024)
            r["rss"].append(status_kib(process.pid, "VmRSS") / 1024)
            r["anon"].append(status_kib(process.pid, "RssAnon") / 1024)
            r["file"].append(status_kib(process.pid, "RssFile") / 1024)
            stop(process)
            time.sleep(0.2)

    print(f"start-up over {runs} runs each, alternating; median [min – max]")
    print(f"{'':22}{'program':>30}{'reference':>32}{'ratio':>9}")
    rows = (("exec → mapped, ms", "map", 1.0), ("exec → first frame, ms", "frame", 1.0),
            ("VmHWM, MiB", "hwm", 1.15), ("VmRSS, MiB", "rss", 1.15),
            # Of which: the process's own memory, and mapped files (libraries,
            # fonts) that are shared with every other program using them.
            ("  RssAnon, MiB", "anon", 0), ("  RssFile, MiB", "file", 0))
    verdicts = []
    for label, key, target in rows:
        a, b = results["program"][key], results["reference"][key]
        ratio = statistics.median(a) / statistics.median(b)
        verdict = "" if smoke or not target else ("  ok" if ratio <= target else f"  over {target}")
        verdicts.append(verdict)
        # Three places: at parity two would print 1.00 beside "over 1.0".
        print(f"{label:22}{summary(a):>30}{summary(b):>32}{ratio:9.3f}{verdict}")

    # Memory after a long lesson: 1,000 presses of "グラフ" and 100 of "消す",
    # once at 100 presses a second (far quicker than any hand), once as fast
    # as X takes them, which piles events up while curves are drawn.
    rounds = 2 if smoke else 100
    y_equals, x_squared, graph, clear = core_facts.key_numbers("yxgc")
    for pause, how in ((0.01, "100 presses/s"), (0, "unpaced")):
        process, window, _, _ = start(d, exe)
        time.sleep(0.3)
        before = status_kib(process.pid, "VmRSS") / 1024
        anon_before = status_kib(process.pid, "RssAnon") / 1024
        for i in range(rounds):
            for number in [y_equals, *core_facts.key_numbers(str(2 + i % 8)), x_squared] + [graph] * 10 + [clear]:
                click(d, window, number)
                time.sleep(pause)
        d.sync()
        time.sleep(1.0)
        after = status_kib(process.pid, "VmRSS") / 1024
        anon_growth = status_kib(process.pid, "RssAnon") / 1024 - anon_before
        stop(process)
        growth = after - before
        verdict = "" if smoke or pause == 0 else ("  ok" if growth <= 1.0 else "  over 1 MiB")
        print(f"VmRSS after start-up {before:.1f} MiB, after {rounds * 10} graphs and {rounds} clears ({how}) "
              f"{after:.1f} MiB: {growth:+.2f} MiB{verdict} (RssAnon {anon_growth:+.2f} MiB)")


if __name__ == "__main__":
    main()
