#!/usr/bin/python3
"""The page's server with the faults a school's network and servers bring:

    serve_faulty.py FOLDER PORT [FAULT ...]

    hold:FILE:GATE      FILE is sent only once the file GATE exists (a link as
                        slow as the test needs, however loaded the machine);
                        meanwhile the file GATE.asked tells that it was asked for
    pause:SECONDS       the page is sent up to its data block, then nothing
                        for so long, then the rest (a page still arriving)
    type:FILE:TYPE      FILE is sent as TYPE (a server that does not know it)
    missing:FILE        FILE is answered with 404 (an upload left half done)
    cut:FILE:BYTES      FILE is sent without its last BYTES bytes (an upload
                        interrupted)
    policy:POLICY       every answer carries the header
                        Content-Security-Policy: POLICY (a hardened server)
    cache:SECONDS       every answer may be kept so long without asking
                        again (Cache-Control: max-age), as some schools'
                        servers have it
    folder-to-index     a folder's address (ending in /) is answered with
                        302 Found to its index.html, as some hosts do

FILE is a name or a shell pattern (quarvelle-*.wasm: the build's core).
Prints the URL on its first line, as serve.py does."""
import fnmatch
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "src", "web"))
import serve  # noqa: E402

FAULTS = sys.argv[3:]
del sys.argv[3:]
HOLD, TYPES, MISSING, CUT, PAUSE = {}, {}, set(), {}, [0.0]
FOLDER_TO_INDEX = False
HEADERS = {}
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
    elif kind == "cut":
        name, count = rest.rsplit(":", 1)
        CUT[name] = int(count)
    elif kind == "policy":
        HEADERS["Content-Security-Policy"] = rest
    elif kind == "cache":
        HEADERS["Cache-Control"] = f"max-age={int(rest)}"
    elif kind == "folder-to-index":
        FOLDER_TO_INDEX = True
    else:
        sys.exit(f"unknown fault {fault!r}")
# Where a page still arriving stops for a while: its window is there, its
# script not yet.
PAUSE_BEFORE = b'<script type="application/json" id="first-frame">'


def matching(table, name):
    """The value of the first entry whose pattern the name matches, or None."""
    return next((value for pattern, value in table.items() if fnmatch.fnmatchcase(name, pattern)), None)


class Faulty(serve.Handler):
    def file_name(self):
        name = self.path.split("?")[0].rsplit("/", 1)[-1]
        return name or "index.html"

    def guess_type(self, path):
        return matching(TYPES, os.path.basename(path)) or super().guess_type(path)

    def end_headers(self):
        for header, value in HEADERS.items():
            self.send_header(header, value)
        super().end_headers()

    def do_GET(self):
        address, query = (self.path.split("?", 1) + [""])[:2]
        if FOLDER_TO_INDEX and address.endswith("/"):
            self.send_response(302)
            self.send_header("Location", address + "index.html" + ("?" + query if query else ""))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        name = self.file_name()
        if matching(dict.fromkeys(MISSING, True), name):
            self.send_error(404)
            return
        gate = matching(HOLD, name)
        if gate and not os.path.exists(gate):
            open(gate + ".asked", "w").close()
        while gate and not os.path.exists(gate):
            time.sleep(0.05)
        if name == "index.html" and PAUSE[0]:
            self.send_paused()
            return
        if matching(CUT, name):
            self.send_cut(matching(CUT, name))
            return
        super().do_GET()

    def body(self):
        with open(self.file_path(), "rb") as f:
            return f.read()

    def send_cut(self, count):
        body = self.body()[:-count]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(self.file_path()))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_paused(self):
        body = self.body()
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
