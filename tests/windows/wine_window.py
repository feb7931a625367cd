"""The real quarvelle.exe under Wine on the test's X screen (xvfb-run -a),
in a prefix of the test's own, driven from outside as a user would: pointer
clicks and keys through xdotool, the screen through ImageMagick, the window
read back through window_probe.exe (MSAA from another process)."""
import os
import subprocess
import tempfile
import time

import core_facts
from driver import Image
from wine_prefix import WinePrefix

EXE = os.environ["QUARVELLE_EXE"]
CORE_PICTURE = os.environ["CORE_PICTURE"]
WINDOW_PROBE = os.environ["WINDOW_PROBE"]
TIME_FACTOR = float(os.environ.get("QUARVELLE_E2E_TIME_FACTOR", "1"))

# Wine has none of Windows' Japanese typefaces: the program's are mapped to
# the IPA Gothic typefaces, in this prefix only.
FONT_REPLACEMENTS = """[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"MS UI Gothic"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS Gothic"="IPAGothic"
"""


def display_scale(dots_per_inch):
    """Windows' display scale, as Wine reads it."""
    return f"""[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:{dots_per_inch:08x}

[HKEY_CURRENT_CONFIG\\Software\\Fonts]
"LogPixels"=dword:{dots_per_inch:08x}
"""


def wait_for(condition, what, timeout=30.0):
    """Polls until condition() gives something true; returns it."""
    deadline = time.monotonic() + timeout * TIME_FACTOR
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


class CorePicture:
    """What the core decides for a placement after a key script: at a scale,
    or filling a screen given as "WxH"."""

    def __init__(self, prefix, placement, script=""):
        out = prefix.run([CORE_PICTURE, str(placement), script]).stdout.decode()
        self.keys, self.key_names, self.axes, self.fills, self.strokes, self.text = {}, [], [], [], [], {}
        self.marks = {}  # part ("plot", "quit", "panelkey" or a key's number) -> (outer box, inner box)
        # The lesson panel in full screen: what screen readers read of its
        # list and table ({"legend": [(name, value)], "table": …}), the
        # graphs' numbers on the plane (box on the surface, colour, and for
        # one joined to its curve the line: from x, y, to x, y, width) and the
        # axis numbers (boxes in the client area).
        self.heard, self.plane_numbers, self.axis_numbers = {"legend": [], "table": []}, [], []
        for line in out.splitlines():
            word, *rest = line.split()
            if word == "text":
                self.text[rest[0]] = line.split(" ", 2)[2] if len(rest) > 1 else ""
            elif word == "key":
                self.keys[int(rest[0])] = tuple(map(int, rest[1:5]))
                self.key_names.append(line.split(" ", 6)[6])
            elif word == "mark":
                numbers = tuple(map(int, rest[1:]))
                self.marks[int(rest[0]) if rest[0].isdigit() else rest[0]] = (numbers[:4], numbers[4:])
            elif word == "axis":
                self.axes.append(tuple(map(int, rest)))
            elif word == "heard":
                self.heard[rest[0]].append(tuple(line.split(" ", 2)[2].split("\t")))
            elif word == "planenumber":
                numbers = tuple(map(int, rest[:7]))
                self.plane_numbers.append((numbers[:4], numbers[4:], tuple(map(float, rest[7:]))))
            elif word == "axisnumber":
                self.axis_numbers.append(tuple(map(int, rest)))
            elif word == "fill":
                self.fills.append(tuple(map(int, rest)))
            elif word == "stroke":
                numbers = list(map(float, rest))
                self.strokes.append((numbers[0], tuple(map(int, numbers[1:4])),
                                     list(zip(numbers[4::2], numbers[5::2]))))
            else:
                numbers = tuple(map(int, rest))
                setattr(self, word, numbers[0] if len(numbers) == 1 else numbers)
        if not self.fills:
            raise AssertionError(f"core_picture printed no surface: {out!r}")


class WineRun:
    """A prefix, the program started in it, and the means to drive it."""

    def __init__(self, folder, arguments=(), dots_per_inch=96):
        self.prefix = WinePrefix(os.path.join(folder, "prefix"))
        self.arguments, self.dots_per_inch = list(arguments), dots_per_inch
        self.process = None
        os.makedirs(folder, exist_ok=True)
        self.tmp = tempfile.mkdtemp(dir=folder)

    def __enter__(self):
        self.prefix.__enter__()
        try:
            self.prefix.import_registry(FONT_REPLACEMENTS + "\n" + display_scale(self.dots_per_inch))
            self.prefix.restart()
            # The core's facts from its Windows build, in this prefix.
            core_facts.run_with(lambda arguments: self.prefix.run(arguments).stdout.decode())
        except BaseException:
            self.prefix.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        self.prefix.__exit__(*exc)

    def start(self, *arguments):
        self.process = self.prefix.start([EXE, *(arguments or self.arguments)],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return wait_for(self.geometry, "the window")

    def probe(self, *arguments):
        return self.prefix.run([WINDOW_PROBE, *arguments]).stdout.decode()

    def geometry(self):
        """title, client (x, y, width, height) on the screen, style flags, dpi;
        None while there is no window."""
        fields = {}
        for line in self.probe("geometry").splitlines():
            word, _, rest = line.partition(" ")
            fields[word] = rest
        if "client" not in fields:
            return None
        style = fields["style"].split()
        return {"title": fields["title"], "client": tuple(map(int, fields["client"].split())),
                "style": dict(zip(style[::2], map(int, style[1::2]))), "dpi": int(fields["dpi"])}

    def controls(self):
        """(name, role, description, tab stop, focused) of each control."""
        rows = []
        for line in self.probe("accessible").splitlines():
            _, name, role, description, tab, focused = line.split("\t")
            rows.append((name, int(role), description, tab == "1", focused == "1"))
        return rows

    def rows(self):
        """What MSAA reads of each list and table: {name: (shown, [(name,
        value)])}, its lines in order."""
        read = {}
        for line in self.probe("rows").splitlines():
            fields = line.split("\t")
            if fields[0] == "control":
                read[fields[1]] = (fields[2] == "1", [])
            elif fields[0] == "row":
                read[fields[1]][1].append((fields[2], fields[4]))
        return read

    def loaded_libraries(self):
        """The DLLs mapped into the program's process, by lower-case file name
        (wine execs its loader, so the process is the one started)."""
        names = set()
        with open(f"/proc/{self.process.pid}/maps") as maps:
            for line in maps:
                fields = line.split(None, 5)
                if len(fields) == 6 and fields[5].strip().lower().endswith(".dll"):
                    names.add(os.path.basename(fields[5].strip()).lower())
        return names

    def screen(self):
        path = os.path.join(self.tmp, "screen.png")
        subprocess.run(["import", "-window", "root", path], check=True)
        return Image.from_file(path)

    def client_picture(self, ready=None):
        """The client area as shown, once ready(image) holds."""
        def shot():
            x, y, w, h = self.geometry()["client"]
            image = self.screen()
            crop = Image(w, h, b"".join(image.data[3 * ((y + row) * image.width + x):3 * ((y + row) * image.width + x + w)]
                                        for row in range(h)))
            return crop if ready is None or ready(crop) else None
        return wait_for(shot, "the picture")

    def click(self, x, y):
        """A click at a point of the client area."""
        ox, oy, _, _ = self.geometry()["client"]
        subprocess.run(["xdotool", "mousemove", "--sync", str(ox + x), str(oy + y), "click", "1"], check=True)

    def key(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)

    def exit_status(self, timeout=30):
        return self.process.wait(timeout=timeout * TIME_FACTOR)
