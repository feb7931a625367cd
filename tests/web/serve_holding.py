#!/usr/bin/python3
"""The page's server, holding one file back for a while before sending it:
to see the page before its core has arrived.

    serve_holding.py FOLDER PORT SECONDS FILE
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "src", "web"))
import serve  # noqa: E402

SECONDS, FILE = float(sys.argv[3]), sys.argv[4]


class Holding(serve.Handler):
    def do_GET(self):
        if self.path.split("?")[0].rsplit("/", 1)[-1] == FILE:
            time.sleep(SECONDS)
        super().do_GET()


if __name__ == "__main__":
    del sys.argv[3:]
    serve.main(Holding)
