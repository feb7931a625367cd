"""Drives the real program in a real X window: start it, click its keys,
capture what it shows, close it. Run inside an X server (xvfb-run -a)."""

import json
import os
import re
import signal
import subprocess
import tempfile
import time

import core_facts
from time_factor import seconds
import x_events


key_numbers = core_facts.key_numbers


def title():
    return core_facts.layout()["title"]

def lesson_panel(arguments=(), script=""):
    """What the core says the lesson panel shows and says after the keys of
    `script`, for the view of `arguments` (see tools/lesson_panel.cpp)."""
    tool = os.environ.get("QUARVELLE_LESSON_PANEL")
    assert tool, "QUARVELLE_LESSON_PANEL names no lesson_panel tool"
    printed = subprocess.run([tool, *map(str, arguments)], input=script, capture_output=True, text=True, check=True)
    return json.loads(printed.stdout)


def lesson_panel_view(width, height, script=""):
    return lesson_panel(("full-screen", width, height), script)["view"]


class Layout:
    """Where the window's layout lies in its capture: device-independent
    pixels of the layout scaled by `scale` and moved by `origin`. Places are
    exact (not rounded): the program rounds, the checks allow for it."""

    def __init__(self, scale=1.0, origin=(0.0, 0.0)):
        self.scale, self.origin = scale, origin

    @classmethod
    def full_screen(cls, width, height):
        """The full-screen window with the lesson panel and the quit key
        beside it, as the core places them (the lesson_panel tool, named by
        QUARVELLE_LESSON_PANEL, prints it). Also sets quit_key and panel_key,
        the keys' layout boxes, and panel, the panel's view of a lesson
        keyed by `script`."""
        view = lesson_panel_view(width, height)
        layout = cls(view["scale"], (float(view["left"]), float(view["top"])))
        layout.quit_key = tuple(view["panel"]["quitKey"])
        layout.panel_key = tuple(view["panel"]["key"])
        layout.panel_box = tuple(view["panel"]["box"])
        return layout

    def x(self, px):
        return self.origin[0] + px * self.scale

    def y(self, py):
        return self.origin[1] + py * self.scale

    def point(self, px, py):
        """The device pixel holding a layout point."""
        return int(self.x(px)), int(self.y(py))

    def box(self, left, top, width, height):
        """A layout box as (left, top, right, bottom), exact."""
        return self.x(left), self.y(top), self.x(left + width), self.y(top + height)

    def key_box(self, number):
        return self.box(*core_facts.key(number)["box"])

    def centre(self, box):
        """The device pixel at the middle of a layout box."""
        left, top, width, height = box
        return self.point(left + width // 2, top + height // 2)


def fitting_scale(asked, room):
    """The scale a window asked at `asked` opens at in `room` (width, height
    left for the client area)."""
    return core_facts.fit(room, asked)


def screen_size():
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    width, height = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", out).groups()
    return int(width), int(height)


def key_centre(number, layout=Layout()):
    return layout.centre(core_facts.key(number)["box"])


class Image:
    """An RGB picture read through ImageMagick as a binary PPM."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @classmethod
    def from_file(cls, path):
        ppm = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
        fields = []
        pos = 0
        while len(fields) < 4:  # magic, width, height, maxval
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        return cls(int(fields[1]), int(fields[2]), ppm[pos + 1:])

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def count(self, colour, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if self.pixel(x, y) == colour)

    def bounds_unlike(self, colour, box=None):
        """(left, top, right, bottom) around the pixels not of `colour` within
        box, right and bottom exclusive; None if there are none."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        plain = bytes(colour) * (x1 - x0)
        left, top, right, bottom = x1, None, x0, None
        for y in range(y0, y1):
            row = self.data[3 * (y * self.width + x0):3 * (y * self.width + x1)]
            if row == plain:
                continue
            # Compared whole pixels at a time, from each end.
            first = len(os.path.commonprefix([row, plain])) // 3
            last = x1 - x0 - len(os.path.commonprefix([row[::-1], plain[::-1]])) // 3
            left, right = min(left, x0 + first), max(right, x0 + last)
            top = y if top is None else top
            bottom = y + 1
        return None if top is None else (left, top, right, bottom)


def green_point(layout):
    """A device pixel of the window's green: in the margin left of the
    surface, low enough to miss the axis names."""
    left, top, side, _ = core_facts.layout()["plot"]["box"]
    return layout.point(left // 4, top + side * 5 // 8)


def _quarvelle_drawn(layout):
    """The window's green and the surface's yellow show where the layout puts them."""
    left, top, side, _ = core_facts.layout()["plot"]["box"]
    # Inside the surface's top left square, clear of its grid's lines.
    green, yellow = green_point(layout), layout.point(left + side // 40, top + side // 40)

    def drawn(image):
        return (image.width > green[0] and image.height > green[1]
                and image.pixel(*green) == core_facts.colour("window")
                and image.pixel(*yellow) == core_facts.colour("surface"))
    return drawn


class App:
    """The program started with `args`; `layout` says where its keys are."""

    def __init__(self, exe, args=(), env=None, prefix=(), drawn=None, layout=Layout()):
        self.layout = layout
        self.process = subprocess.Popen([*prefix, exe, *args], env=env or os.environ.copy(),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.window = self._find_window()
        self._watch_drawing()
        self._wait_until_drawn(drawn or _quarvelle_drawn(layout))

    def _find_window(self, timeout=20.0):
        deadline = time.monotonic() + seconds(timeout)
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Quarvelle"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            if self.process.poll() is not None:
                raise RuntimeError("the program ended before its window appeared: "
                                   + self.process.stderr.read().decode(errors="replace"))
            time.sleep(0.05)
        raise RuntimeError("no window appeared")

    def _wait_until_drawn(self, drawn, timeout=10.0):
        """Mapped is not yet painted: wait until the picture passes `drawn`."""
        import tempfile
        path = os.path.join(tempfile.gettempdir(), f"quarvelle-first-frame-{os.getpid()}.png")
        deadline = time.monotonic() + seconds(timeout)
        try:
            while time.monotonic() < deadline:
                if subprocess.run(["import", "-window", self.window, path], capture_output=True).returncode == 0:
                    image = Image.from_file(path)
                    if drawn(image):
                        return
                time.sleep(0.05)
        finally:
            if os.path.exists(path):
                os.remove(path)
        raise RuntimeError("the window was never drawn")

    def size(self):
        """The window's width and height, as the X server has them."""
        info = subprocess.run(["xwininfo", "-id", self.window], capture_output=True, text=True, check=True).stdout
        return tuple(int(re.search(rf"^\s*{side}:\s*(\d+)", info, re.M).group(1)) for side in ("Width", "Height"))

    def title(self):
        return subprocess.run(["xdotool", "getwindowname", self.window],
                              capture_output=True, text=True, check=True).stdout.rstrip("\n")

    def click(self, number):
        x, y = key_centre(number, self.layout)
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y),
                        "click", "1"], check=True)

    def keys(self, script):
        for number in key_numbers(script):
            self.click(number)
        self.settle()

    def _watch_drawing(self):
        from Xlib.ext import damage
        self._x = x_events.open_display()
        self._x_window = self._x.create_resource_object("window", int(self.window))
        self._damage = self._x_window.damage_create(damage.DamageReportRawRectangles)
        self._x.sync()

    def settle(self, timeout=10.0):
        """Waits until the window shows the effect of all input sent so far.
        The program gets an exposure of its corner pixel, queued behind that
        input: it handles the input first, then repaints what the input made
        dirty together with the exposed pixel. The corner reaching the window
        after the exposure was sent marks that repaint as done."""
        from Xlib import X
        from Xlib.protocol import event, request
        # xdotool ends with a round trip: its input has reached the program's queue.
        exposure = event.Expose(window=self._x_window, x=0, y=0, width=1, height=1, count=0)
        sent = request.SendEvent(display=self._x.display, propagate=False, destination=self._x_window.id,
                                 event_mask=X.ExposureMask, event=exposure)
        self._x.flush()
        deadline = time.perf_counter() + seconds(timeout)
        damage_notify = self._x.extension_event.DamageNotify
        while True:
            seen = x_events.next_event(self._x, deadline, "the window was not repainted after the input")
            if (seen.type == damage_notify and x_events.after(seen.sequence_number, sent._serial)
                    and seen.area.x == 0 and seen.area.y == 0):
                return

    def capture(self, path):
        subprocess.run(["import", "-window", self.window, path], check=True)
        return Image.from_file(path)

    def unmap_and_map(self):
        subprocess.run(["xdotool", "windowunmap", "--sync", self.window], check=True)
        subprocess.run(["xdotool", "windowmap", "--sync", self.window], check=True)
        self.settle()

    def request_close(self):
        """Asks the window to close as a window manager would (WM_DELETE_WINDOW)."""
        from Xlib import X, display, protocol
        d = display.Display()
        window = d.create_resource_object("window", int(self.window))
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        d.sync()  # a round trip: the server has handled the request before we hang up
        d.close()

    def close_on_request(self, timeout):
        """The exit status after a close request; fails, with what the
        program said, if it is still running after `timeout` seconds."""
        self.request_close()
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.stop()
            said = self.process.stderr.read().decode(errors="replace")[-800:]
            raise AssertionError(f"still running {timeout:g} s after the close request; it said: {said}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        if getattr(self, "_x", None):
            self._x.close()
            self._x = None
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        # The server destroys a killed client's window a little later; the next
        # program's window must not be mistaken for this one.
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and subprocess.run(
                ["xdotool", "getwindowname", self.window], capture_output=True).returncode == 0:
            time.sleep(0.02)


class Run:
    """One run of cases against a program, with a folder for its captures."""

    def __init__(self, exe):
        self.exe = exe
        self.tmp = tempfile.mkdtemp()
        self.shots = 0

    def shot(self, app):
        self.shots += 1
        return app.capture(os.path.join(self.tmp, f"shot{self.shots}.png"))


def run_cases(run, cases):
    """Runs every case, (function, extra arguments), reporting each; the exit
    status is 1 if any failed."""
    passed = failed = 0
    for case, extra in cases:
        started = time.monotonic()
        try:
            case(run, *extra)
            passed += 1
            print(f"PASS {case.__name__} ({time.monotonic() - started:.1f} s)")
        except Exception as error:  # report every case, then fail the run
            failed += 1
            print(f"FAIL {case.__name__}: {error!r}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


def traced_programs(log):
    """(pid, program) of every program started, or tried, under strace -f, in
    order (a call interrupted by another process's line ends on a later one)."""
    started = []
    with open(log) as f:
        for line in f:
            m = re.match(r'(\d+)\s+execve\("([^"]+)"', line)
            if m:
                started.append((int(m.group(1)), m.group(2)))
    return started


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False


def traced_pids(log):
    """Every process strace -f followed: the program and all it started,
    counted from their own lines and from the forks that made them."""
    pids = []
    with open(log) as f:
        for line in f:
            m = re.match(r"(\d+)\s", line)
            if m:
                pids.append(int(m.group(1)))
            m = re.search(r"\b(?:clone3?|v?fork)\b.*\) = ([1-9]\d*)$", line.rstrip())
            if m:  # the parent's side of a fork; the child's side returns 0
                pids.append(int(m.group(1)))
    return list(dict.fromkeys(pids))


def wait_for_traced_program(tracer, log, timeout):
    """Waits until the program traced by `tracer` (strace -f -o log, tracing
    at least %process) has ended, then ends whatever it started and left
    running, so that strace ends too. Returns the programs that outlived it."""
    deadline = time.monotonic() + timeout
    program_pid = traced_pids(log)[0]
    while alive(program_pid) and time.monotonic() < deadline:
        time.sleep(0.05)
    if alive(program_pid):
        raise AssertionError(f"still running {timeout:g} s after the close request")
    time.sleep(0.2)  # what it started has a moment to end with it
    left = [pid for pid in traced_pids(log)[1:] if pid > 1 and pid != os.getpid() and alive(pid)]
    names = []
    for pid in left:
        with open(f"/proc/{pid}/comm") as comm:
            names.append(comm.read().strip())
        os.kill(pid, signal.SIGTERM)
    tracer.wait(timeout=timeout)
    return names
