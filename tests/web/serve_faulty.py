#!/usr/bin/python3
"""The page's server with the faults a school's network and servers bring:

    serve_faulty.py FOLDER PORT [FAULT ...]

    hold:FILE:GATE      FILE is sent only once the file GATE exists (a link as
                        slow as the test needs, however loaded the machine)
    pause:SECONDS       the page is sent up to its data block, then nothing
                        for so long, then the rest (a page still arriving)
    type:FILE:TYPE      FILE is sent as TYPE (a server that does not know it)
    missing:FILE        FILE is answered with 404 (an upload left half done)

Prints the URL on its first line, as serve.py does."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "src", "web"))
import serve  # noqa: E402

FAULTS = sys.argv[3:]
del sys.argv[3:]
HOLD, TYPES, MISSING, PAUSE = {}, {}, set(), [0.0]
for fault in FAULTS:
    kind, _, rest = fault.partition(":")
    if kind == "hold":
        name, gate = rest.split(":", 1)
        HOLD[name] = gate
    elif kind == "type":
        name, kind_of = rest.split(":", 1)
        TYPES[name] = kind_of
    elif kind == "missing":
        MISSING.add(rest)
    elif kind == "pause":
        PAUSE[0] = float(rest)
    else:
        sys.exit(f"unknown fault {fault!r}")
# Where a page still arriving stops for a while: its window is there, its
# script not yet.
PAUSE_BEFORE = b'<script type="application/json" id="first-frame">'


class Faulty(serve.Handler):
    def file_name(self):
        name = self.path.split("?")[0].rsplit("/", 1)[-1]
        return name or "index.html"

    def guess_type(self, path):
        name = os.path.basename(path)
        return TYPES.get(name) or super().guess_type(path)

    def do_GET(self):
        name = self.file_name()
        if name in MISSING:
            self.send_error(404)
            return
        while name in HOLD and not os.path.exists(HOLD[name]):
            time.sleep(0.05)
        if name == "index.html" and PAUSE[0]:
            self.send_paused()
            return
        super().do_GET()

    def send_paused(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        with open(path, "rb") as f:
            body = f.read()
        cut = body.index(PAUSE_BEFORE)
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body[:cut])
        self.wfile.flush()
        time.sleep(PAUSE[0])
        self.wfile.write(body[cut:])


if __name__ == "__main__":
    serve.main(Faulty)
