"""Drives the real program in a real X window: start it, click its keys,
capture what it shows, close it. Run inside an X server (xvfb-run -a)."""

import os
import subprocess
import time

TITLE = "「Quarvelle」　（Tolmeric）"

# Where each key sits (device-independent pixels, client area): its button
# number -> (column, row) of the 3 x 5 keypad.
_KEY_PLACES = {
    11: (0, 0), 12: (1, 0), 13: (2, 0),
    7: (0, 1), 8: (1, 1), 9: (2, 1),
    4: (0, 2), 5: (1, 2), 6: (2, 2),
    1: (0, 3), 2: (1, 3), 3: (2, 3),
    10: (0, 4), 14: (1, 4), 15: (2, 4),
}
_COLUMN_LEFT = (496, 576, 656)
_ROW_TOP = (160, 224, 288, 352, 416)

# Keys as a short script: y "ｙ=", - "－", digits, / "分の", x "χ2",
# c "消す", g "グラフ".
_SCRIPT = {"y": 10, "-": 11, "/": 12, "c": 13, "x": 14, "g": 15}


def key_numbers(script):
    return [int(ch) if ch.isdigit() else _SCRIPT[ch] for ch in script if ch != " "]


def key_centre(number, scale=1.0):
    column, row = _KEY_PLACES[number]
    return (round((_COLUMN_LEFT[column] + 36) * scale), round((_ROW_TOP[row] + 28) * scale))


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


def _quarvelle_drawn(image):
    """The window's green and the surface's yellow show."""
    return image.width > 300 and image.pixel(2, 300) == (128, 255, 128) and image.pixel(20, 20) == (255, 255, 128)


class App:
    def __init__(self, exe, env=None, prefix=(), drawn=None):
        self.process = subprocess.Popen([*prefix, exe], env=env or os.environ.copy(),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.window = self._find_window()
        self._wait_until_drawn(drawn or _quarvelle_drawn)

    def _find_window(self, timeout=20.0):
        deadline = time.monotonic() + timeout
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
        deadline = time.monotonic() + timeout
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

    def title(self):
        return subprocess.run(["xdotool", "getwindowname", self.window],
                              capture_output=True, text=True, check=True).stdout.rstrip("\n")

    def click(self, number, scale=1.0):
        x, y = key_centre(number, scale)
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y),
                        "click", "1"], check=True)

    def keys(self, script, scale=1.0):
        for number in key_numbers(script):
            self.click(number, scale)
        self.settle()

    def settle(self):
        # Clicks are handled and painted before the server answers a round trip
        # made after them; a short pause covers the repaint's arrival.
        subprocess.run(["xdotool", "getwindowgeometry", self.window], capture_output=True)
        time.sleep(0.3)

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

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        # The server destroys a killed client's window a little later; the next
        # program's window must not be mistaken for this one.
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and subprocess.run(
                ["xdotool", "getwindowname", self.window], capture_output=True).returncode == 0:
            time.sleep(0.02)
